#include "platform/dispatch.h"

#include "platform/critical_section.h"

#include <oleauto.h>

#include <utility>

HRESULT CComTypeInfoHolder::GetTypeInfo(LCID lcid, ITypeInfo** info) noexcept {
    CAtlModule* module = CAtlModule::Current();
    if (!module) {
        return E_UNEXPECTED;
    }

    const ScopedLock lock(module->CacheLock());
    if (!m_info) {
        if (const HRESULT hr = Load(lcid); FAILED(hr)) {
            return hr;
        }
        module->AddTerminationHook(*this);
    }
    m_info->AddRef();
    *info = m_info;
    return S_OK;
}

HRESULT CComTypeInfoHolder::Load(LCID lcid) noexcept {
    ComPtr<ITypeLib> library;
    const HRESULT hr = LoadRegTypeLib(m_libId, m_major, m_minor, lcid, &library);
    return FAILED(hr) ? hr : library->GetTypeInfoOfGuid(m_iid, &m_info);
}

void CComTypeInfoHolder::OnModuleTermination() noexcept {
    std::exchange(m_info, nullptr)->Release();
}
