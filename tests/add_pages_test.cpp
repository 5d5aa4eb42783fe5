// Who holds what between the host's call and the end of the page.

#include "platform/effects_page.h"
#include "preview/host.h"
#include "tests/support/fake.h"
#include "tests/support/import_patch.h"
#include "tests/support/loaded_dll.h"
#include "tests/support/registry.h"
#include "tests/support/test.h"

#include <commctrl.h>
#include <mmdeviceapi.h>
#include <shobjidl.h>

#include <vector>

namespace {

// A host that takes one page by hand, and sees the description from which it was made.
struct Host {
    Host() {
        watch = PATCH_IMPORT(dll.Module(), CreatePropertySheetPageW,
                             [this](auto next, LPCPROPSHEETPAGEW made) {
                                 description = *made;
                                 return canCreatePage ? next(made) : nullptr;
                             });
        REQUIRE(dll.Factory()->CreateInstance(nullptr, IID_PPV_ARGS(&extension)) == S_OK);
    }

    static BOOL CALLBACK TakePage(HPROPSHEETPAGE offered, LPARAM self) {
        auto& host = *reinterpret_cast<Host*>(self);
        host.page = offered;
        return host.acceptsPage;
    }

    HRESULT AddPages() {
        const AudioFXExtensionParams record{reinterpret_cast<LPARAM>(this), nullptr, &store};
        return extension->AddPages(TakePage, reinterpret_cast<LPARAM>(&record));
    }

    FakeStore store;
    LoadedDll dll;
    ImportPatch watch;
    ComPtr<IShellPropSheetExt> extension;
    PROPSHEETPAGEW description{};
    HPROPSHEETPAGE page = nullptr;
    bool canCreatePage = true;
    bool acceptsPage = true;
};

class FakeEnumerator : public Fake<IMMDeviceEnumerator> {
public:
    STDMETHODIMP EnumAudioEndpoints(EDataFlow, DWORD, IMMDeviceCollection**) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP GetDefaultAudioEndpoint(EDataFlow, ERole, IMMDevice**) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP GetDevice(LPCWSTR, IMMDevice**) override { return E_NOTIMPL; }
    STDMETHODIMP RegisterEndpointNotificationCallback(IMMNotificationClient*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP UnregisterEndpointNotificationCallback(IMMNotificationClient*) override {
        ++unregistrations;
        return S_OK;
    }

    int unregistrations = 0;
};

HWND CreateBlankWindow() {
    return CreateWindowExW(0, WC_STATICW, nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                           nullptr);
}

} // namespace

TEST_CASE_FIXTURE(Host,
                  "a page that is never opened holds the store and the DLL until it is destroyed") {
    REQUIRE(AddPages() == S_OK);
    CHECK(description.dwSize == 104);
    CHECK(description.dwFlags == (PSP_USETITLE | PSP_USEREFPARENT | PSP_USECALLBACK));
    CHECK(reinterpret_cast<AudioFXExtensionParams*>(description.lParam)->pFxProperties == &store);
    for (const UINT message : {UINT{PSPCB_ADDREF}, UINT{PSPCB_RELEASE}, UINT{PSPCB_CREATE}, 99U}) {
        CHECK(description.pfnCallback(nullptr, message, nullptr) == 1);
    }

    const HPROPSHEETPAGE first = page;
    REQUIRE(AddPages() == S_OK);
    CHECK(extension.Reset() == 2);
    CHECK(store.references == 2);

    DestroyPropertySheetPage(first);
    CHECK(store.references == 1);
    CHECK(dll.CanUnloadNow() == S_FALSE);
    DestroyPropertySheetPage(page);
}

TEST_CASE_FIXTURE(Host,
                  "a page that does not reach the host is a failure and leaves nothing taken") {
    const int blocks = dll.Holds("heap block");
    SUBCASE("the host refuses it") {
        acceptsPage = false;
        CHECK(AddPages() == E_FAIL);
    }
    SUBCASE("it cannot be created") {
        canCreatePage = false;
        CHECK(AddPages() == E_OUTOFMEMORY);
        CHECK(page == nullptr);
    }
    SUBCASE("an argument is missing") {
        const AudioFXExtensionParams record{0, nullptr, &store};
        CHECK(extension->AddPages(nullptr, reinterpret_cast<LPARAM>(&record)) == E_POINTER);
        CHECK(extension->AddPages(TakePage, 0) == E_POINTER);
    }
    CHECK(store.references == 0);
    CHECK(dll.Holds("heap block") == blocks);
    CHECK(extension.Reset() == 0);
}

// Wine ignores PSP_USEREFPARENT, so this test counts as Windows does.
TEST_CASE_FIXTURE(Host, "the count that Windows lowers after PSPCB_RELEASE is still alive then") {
    REQUIRE(AddPages() == S_OK);
    ++*description.pcRefParent;
    IShellPropSheetExt* object = extension.Get();
    CHECK(extension.Reset() == 2);

    DestroyPropertySheetPage(page);
    REQUIRE(dll.CanUnloadNow() == S_FALSE);
    CHECK(store.references == 0);
    CHECK(--*description.pcRefParent == 0);

    // Nobody is left to delete the object; do it here, to show that nothing else remains.
    object->AddRef();
    object->Release();
}

TEST_CASE_FIXTURE(Host,
                  "the page of an aggregated object holds the outer object and names no count") {
    Fake<IUnknown> outer;
    ComPtr<IUnknown> inner;
    REQUIRE(dll.Factory()->CreateInstance(&outer, IID_PPV_ARGS(&inner)) == S_OK);
    REQUIRE(inner.As(&extension) == S_OK);
    REQUIRE(AddPages() == S_OK);
    extension.Reset();

    CHECK(description.pcRefParent == nullptr);
    CHECK(description.dwFlags == (PSP_USETITLE | PSP_USECALLBACK));
    CHECK(outer.references == 1);
    DestroyPropertySheetPage(page);
}

TEST_CASE_FIXTURE(Host, "an open dialog keeps the store, even if its page is destroyed first") {
    InstallSettings(L"Disabled");
    REQUIRE(AddPages() == S_OK);
    const HWND parent = CreateBlankWindow();
    const HWND dialog =
        CreateDialogParamW(description.hInstance, description.pszTemplate, parent,
                           description.pfnDlgProc, reinterpret_cast<LPARAM>(&description));
    DestroyPropertySheetPage(page);
    CHECK(store.references == 1);

    SendDlgItemMessageW(dialog, 5000, BM_CLICK, 0, 0);
    CHECK(store.writes == std::vector<ULONG>{1});
    DestroyWindow(parent);
    CHECK(store.references == 0);
}

TEST_CASE_FIXTURE(Host, "behind another tab, the page is built only if the user goes to it") {
    InstallSettings(L"Disabled;Recording", 0);
    REQUIRE(AddPages() == S_OK);
    PROPSHEETPAGEW general{};
    general.dwSize = sizeof general;
    general.hInstance = description.hInstance;
    general.pszTemplate = description.pszTemplate;
    general.pfnDlgProc = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; };

    EndpointSheet sheet;
    sheet.AddPage(CreatePropertySheetPageW(&general));
    sheet.AddPage(page);
    sheet.Open();

    SUBCASE("never") {
        CHECK(dll.Holds("bitmap") == 0);
    }
    SUBCASE("and then away again, before Cancel") {
        PropSheet_SetCurSel(sheet.Window(), nullptr, 1);
        ListView_SetCheckState(GetDlgItem(sheet.CurrentPage(), 229), 1, TRUE);
        CHECK(StoredPreset() == 1);
        PropSheet_SetCurSel(sheet.Window(), nullptr, 0);
    }
    SendMessageW(sheet.Window(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    sheet.Close();
    CHECK(StoredPreset() == 0);
    CHECK(store.references == 0);
}

TEST_CASE_FIXTURE(Host,
                  "the dialog procedure answers before, during and after the life of its object") {
    REQUIRE(AddPages() == S_OK);
    FakeEnumerator enumerator;
    const auto patch =
        PATCH_IMPORT(dll.Module(), CoCreateInstance,
                     [&](auto, REFCLSID, IUnknown*, DWORD, REFIID iid, void** object) {
                         return enumerator.QueryInterface(iid, object);
                     });
    const HWND window = CreateBlankWindow();
    const auto send = [&](UINT message, WPARAM wParam, const void* lParam) {
        return description.pfnDlgProc(window, message, wParam, reinterpret_cast<LPARAM>(lParam));
    };
    const auto notify = [&](WPARAM control, UINT code) {
        const NMHDR header{nullptr, 0, code};
        return send(WM_NOTIFY, control, &header);
    };

    for (const bool hasObject : {false, true, false}) {
        CAPTURE(hasObject);
        if (hasObject) {
            CHECK(send(WM_INITDIALOG, 0, &description) == 0);
        }
        CHECK(notify(229, LVN_ITEMCHANGED) == 1);
        CHECK(notify(229, LVN_ITEMCHANGING) == 0);
        CHECK(notify(228, LVN_ITEMCHANGED) == 0);
        CHECK(notify(0, PSN_APPLY) == INT_PTR{hasObject});
        CHECK(notify(0, PSN_RESET) == INT_PTR{hasObject});
        CHECK(send(WM_COMMAND, MAKEWPARAM(5000, BN_DOUBLECLICKED), nullptr) == 0);
        CHECK(send(WM_DESTROY, 0, nullptr) == 1);
    }
    CHECK(store.writes.size() == 1);
    CHECK(enumerator.unregistrations == 1);
    DestroyWindow(window);
    DestroyPropertySheetPage(page);
}
