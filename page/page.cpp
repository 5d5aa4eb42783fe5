// The life of a page object, and the calls that it accepts without doing anything.

#include "page/page.h"

#include "platform/module.h"
#include "resources/resource.h"

#include <utility>

CTavexZelPropPage::CTavexZelPropPage() : m_pLanguageMgr(std::make_unique<CLanguageMgr>()) {
    m_pLanguageMgr->Init(0);
}

CTavexZelPropPage::~CTavexZelPropPage() {
    m_pParams.reset();
    if (m_pEnumerator) {
        m_pEnumerator->UnregisterEndpointNotificationCallback(this);
    }
}

void CTavexZelPropPage::AdoptParameters(CParameterBlock&& block) {
    m_pParams = std::make_unique<CParameterBlock>(std::move(block));
}

HRESULT CTavexZelPropPage::UpdateRegistry(BOOL bRegister) noexcept {
    return CAtlModule::Current()->UpdateRegistryFromResource(IDR_CLASS_REGISTRY, bRegister);
}

STDMETHODIMP CTavexZelPropPage::Initialize(PCIDLIST_ABSOLUTE, IDataObject*, HKEY) noexcept {
    return S_OK;
}

STDMETHODIMP CTavexZelPropPage::ReplacePage(EXPPS, LPFNSVADDPROPSHEETPAGE, LPARAM) noexcept {
    return S_FALSE;
}

STDMETHODIMP CTavexZelPropPage::OnDeviceStateChanged(LPCWSTR, DWORD) noexcept {
    return S_OK;
}

STDMETHODIMP CTavexZelPropPage::OnDeviceAdded(LPCWSTR) noexcept {
    return S_OK;
}

STDMETHODIMP CTavexZelPropPage::OnDeviceRemoved(LPCWSTR) noexcept {
    return S_OK;
}

STDMETHODIMP CTavexZelPropPage::OnDefaultDeviceChanged(EDataFlow, ERole, LPCWSTR) noexcept {
    return S_OK;
}
