// Hands the tab to the host, and cleans up after it whether or not the user ever opens it.

#include "page/page.h"
#include "page/parameter_block.h"
#include "platform/effects_page.h"
#include "platform/instance.h"
#include "platform/result.h"
#include "resources/resource.h"

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace {

// What a property sheet page owns through its lParam. A dialog moves the parameters out and leaves
// the rest, so it does not matter whether the dialog or the page is destroyed first.
struct PageData : CParameterBlock {
    PageData(const AudioFXExtensionParams& record, IShellPropSheetExt* extension) noexcept
        : CParameterBlock(record), hostObject(extension) {}

    // Keeps the DLL loaded for as long as the page can call into it.
    ComPtr<IShellPropSheetExt> hostObject;
};

struct PageDestroyer {
    void operator()(HPROPSHEETPAGE page) const noexcept { DestroyPropertySheetPage(page); }
};
using UniquePage = std::unique_ptr<std::remove_pointer_t<HPROPSHEETPAGE>, PageDestroyer>;

UINT CALLBACK PropPageCallback(HWND /*window*/, UINT message, PROPSHEETPAGEW* page) noexcept {
    // Windows may lower *pcRefParent after this call. Its share is then still in the count, so our
    // Release cannot be the last and the count is not freed under it. The price is that nobody
    // may be left to delete the host object, which then keeps the DLL loaded until the host exits.
    if (message == PSPCB_RELEASE && page) {
        auto* block = reinterpret_cast<CParameterBlock*>(std::exchange(page->lParam, 0));
        delete static_cast<PageData*>(block);
    }
    return 1;
}

UniquePage CreatePage(std::unique_ptr<PageData> data, LPCWSTR title,
                      LONG* referenceCount) noexcept {
    FullPropertySheetPage description{};
    description.dwSize = sizeof description;
    description.dwFlags = PSP_USETITLE | PSP_USECALLBACK | (referenceCount ? PSP_USEREFPARENT : 0);
    description.hInstance = GetModuleInstance();
    description.pszTemplate = MAKEINTRESOURCEW(IDD_ENHANCEMENTS_PAGE);
    description.pszTitle = title;
    description.pfnDlgProc = PropPageDlgProc;
    description.lParam = reinterpret_cast<LPARAM>(static_cast<CParameterBlock*>(data.get()));
    description.pfnCallback = PropPageCallback;
    description.pcRefParent = reinterpret_cast<UINT*>(referenceCount);

    UniquePage page(CreatePropertySheetPageW(&description));
    if (page) {
        std::ignore = data.release(); // PropPageCallback deletes it
    }
    return page;
}

} // namespace

STDMETHODIMP CTavexZelPropPage::AddPages(LPFNSVADDPROPSHEETPAGE addPage, LPARAM lParam) noexcept {
    const auto* record = reinterpret_cast<const AudioFXExtensionParams*>(lParam);
    if (!addPage || !record) {
        return E_POINTER;
    }

    return ResultOf([&] {
        auto data = std::make_unique<PageData>(*record, this);
        std::wstring title;
        LoadLocalizedString(g_hInstance, title, IDS_PAGE_TITLE, m_pLanguageMgr.get());

        UniquePage page = CreatePage(std::move(data), title.c_str(), OwnReferenceCount());
        if (!page) {
            return E_OUTOFMEMORY;
        }
        if (!addPage(page.get(), record->AddPageParam)) {
            return E_FAIL;
        }
        std::ignore = page.release(); // the host's sheet destroys it
        return S_OK;
    });
}
