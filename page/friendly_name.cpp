#include "page/page.h"
#include "platform/com_ptr.h"
#include "platform/scoped.h"

#include <functiondiscoverykeys_devpkey.h>

HRESULT CTavexZelPropPage::GetEndpointFriendlyName(LPWSTR* name) const noexcept {
    if (!name) {
        return E_POINTER;
    }
    *name = nullptr;
    if (!m_pParams) {
        return E_POINTER;
    }

    ComPtr<IMMDeviceEnumerator> enumerator;
    HRESULT hr =
        CoCreateInstance(CLSID_MMDeviceEnumerator, nullptr, CLSCTX_ALL, IID_PPV_ARGS(&enumerator));
    if (FAILED(hr)) {
        return hr;
    }
    ComPtr<IMMDevice> device;
    hr = enumerator->GetDevice(m_pParams->pwstrEndpointID, &device);
    if (FAILED(hr)) {
        return hr;
    }
    ComPtr<IPropertyStore> store;
    hr = device->OpenPropertyStore(STGM_READ, &store);
    if (FAILED(hr)) {
        return hr;
    }

    ScopedPropVariant value;
    hr = store->GetValue(PKEY_Device_FriendlyName, &value);
    if (SUCCEEDED(hr) && value.vt == VT_LPWSTR) {
        *name = value.DetachString();
    }
    return hr;
}
