#include "preview/host.h"

#include "platform/effects_page.h"
#include "platform/result.h"

#include <mmdeviceapi.h>

#include <utility>

std::wstring GetDefaultEndpointId() {
    ComPtr<IMMDeviceEnumerator> enumerator;
    ThrowIfFailed(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                   IID_PPV_ARGS(&enumerator)));
    ComPtr<IMMDevice> device;
    ThrowIfFailed(enumerator->GetDefaultAudioEndpoint(eRender, eConsole, &device));
    LPWSTR id = nullptr;
    ThrowIfFailed(device->GetId(&id));
    return UniqueTaskString(id).get();
}

ComPtr<IPropertyStore> CreateMemoryStore() {
    ComPtr<IPropertyStore> store;
    ThrowIfFailed(PSCreateMemoryPropertyStore(IID_PPV_ARGS(&store)));
    return store;
}

HRESULT EndpointSheet::AddPagesOf(IUnknown* extension, IPropertyStore* store) {
    const auto acceptPage = [](HPROPSHEETPAGE page, LPARAM sheet) -> BOOL {
        reinterpret_cast<EndpointSheet*>(sheet)->AddPage(page);
        return TRUE;
    };
    const AudioFXExtensionParams record{reinterpret_cast<LPARAM>(this), m_endpointId.data(), store};

    return ResultOf([&] {
        ComPtr<IShellExtInit> init;
        ComPtr<IShellPropSheetExt> pages;
        ThrowIfFailed(extension->QueryInterface(IID_PPV_ARGS(&init)));
        ThrowIfFailed(init->Initialize(nullptr, nullptr, nullptr));
        ThrowIfFailed(extension->QueryInterface(IID_PPV_ARGS(&pages)));
        return pages->AddPages(acceptPage, reinterpret_cast<LPARAM>(&record));
    });
}

void EndpointSheet::Open() {
    std::vector<HPROPSHEETPAGE> pages = std::exchange(m_pages, {});
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_MODELESS | PSH_NOCONTEXTHELP;
    header.pszCaption = L"Dorumi preview";
    header.nPages = static_cast<UINT>(pages.size());
    header.phpage = pages.data();

    const INT_PTR window = PropertySheetW(&header);
    if (window <= 0) {
        throw CAtlException(ResultFromLastError());
    }
    m_window = reinterpret_cast<HWND>(window);
}

void EndpointSheet::WaitForUser() const {
    // A modeless sheet says that it is done by having no current page.
    MSG message;
    while (CurrentPage() && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!PropSheet_IsDialogMessage(m_window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void EndpointSheet::Close() noexcept {
    if (m_window) {
        DestroyWindow(std::exchange(m_window, nullptr));
    }
    for (const HPROPSHEETPAGE page : std::exchange(m_pages, {})) {
        DestroyPropertySheetPage(page);
    }
}
