#include "platform/module.h"

#include "platform/result.h"

#include <utility>

CAtlModule::CAtlModule(std::span<ObjectMapEntry> objectMap) noexcept : m_comModule(objectMap) {
    // Without a current module, DllMain fails the load.
    if (m_comModule.IsUsable() && m_cacheLock.IsUsable()) {
        s_current = this;
    }
}

CAtlModule::~CAtlModule() {
    for (CTerminationHook* hook = m_terminationHooks; hook; hook = hook->m_next) {
        hook->OnModuleTermination();
    }
    s_current = nullptr;
}

HRESULT CAtlModule::GetGITPtr(IGlobalInterfaceTable** table) noexcept {
    if (!table) {
        return E_POINTER;
    }
    *table = nullptr;

    const ScopedLock lock(CacheLock());
    if (!m_globalInterfaceTable) {
        const HRESULT hr =
            CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER,
                             IID_PPV_ARGS(&m_globalInterfaceTable));
        if (FAILED(hr)) {
            return hr;
        }
    }
    return m_globalInterfaceTable.CopyTo(table);
}

HRESULT CAtlModule::UpdateRegistryFromResource(UINT id, BOOL bRegister) const noexcept {
    return ResultOf([&] {
        CRegistrar registrar;
        AddCommonRGSReplacements(registrar);
        registrar.AddModuleReplacements();
        registrar.RunResource(id, bRegister);
        return S_OK;
    });
}

void CAtlModule::AddTerminationHook(CTerminationHook& hook) noexcept {
    hook.m_next = std::exchange(m_terminationHooks, &hook);
}

void LockModule() noexcept {
    if (CAtlModule* module = CAtlModule::Current()) {
        module->Lock();
    }
}

void UnlockModule() noexcept {
    if (CAtlModule* module = CAtlModule::Current()) {
        module->Unlock();
    }
}
