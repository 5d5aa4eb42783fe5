// Shows the registered Enhancements tab as the Sound control panel would.
//
//     preview              until the user presses OK or Cancel
//     preview FILE.png     just long enough to save a picture of it

#include "platform/com_ptr.h"
#include "platform/result.h"
#include "platform/scoped.h"
#include "preview/host.h"
#include "preview/picture.h"
#include "preview/settings_key.h"
#include "resources/type_library.h"

#include <mmdeviceapi.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Runs one step. If it fails, says which one and why, and passes the failure on.
template <class Work>
auto Step(const char* what, Work work) {
    try {
        return work();
    } catch (...) {
        const HRESULT hr = ResultFromCaughtException();
        char reason[256] = "\n";
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, hr, 0,
                       reason, sizeof reason, nullptr);
        std::fprintf(stderr, "Cannot %s: error 0x%08lX. %s", what, hr, reason);
        throw;
    }
}

void PrintSettings(IPropertyStore& store) {
    ScopedPropVariant flag;
    const bool disabled = SUCCEEDED(store.GetValue(PKEY_AudioEndpoint_Disable_SysFx, &flag)) &&
                          flag.vt == VT_UI4 && flag.ulVal != 0;
    std::printf("Stored preset position: %d\n", StoredPreset().value_or(-1));
    std::printf("Sound effects disabled: %s\n", disabled ? "yes" : "no");
}

void Preview(LPCWSTR picturePath) {
    Step("start COM", [] { ThrowIfFailed(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)); });
    const ScopeExit endCom(CoUninitialize);

    ComPtr<IUnknown> extension;
    Step("create the page class (is Dorumi.dll registered?)", [&] {
        ThrowIfFailed(CoCreateInstance(CLSID_TavexZelPropPage, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_PPV_ARGS(&extension)));
    });
    const ComPtr<IPropertyStore> store = Step("create a property store", CreateMemoryStore);
    EndpointSheet sheet(Step("find an audio endpoint", GetDefaultEndpointId));
    Step("show the page", [&] {
        ThrowIfFailed(sheet.AddPagesOf(extension.Get(), store.Get()));
        sheet.Open();
    });

    if (picturePath) {
        Step("save the picture", [&] { SavePicture(sheet.Window(), picturePath); });
    } else {
        sheet.WaitForUser();
    }
    sheet.Close();
    PrintSettings(*store.Get());
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    try {
        Preview(argc > 1 ? argv[1] : nullptr);
        return EXIT_SUCCESS;
    } catch (...) {
        return EXIT_FAILURE;
    }
}
