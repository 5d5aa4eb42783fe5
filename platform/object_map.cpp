#include "platform/object_map.h"

#include "platform/result.h"
#include "platform/type_library.h"

#include <algorithm>
#include <utility>

CAtlComModule::~CAtlComModule() {
    for (ObjectMapEntry& entry : m_objectMap) {
        if (IUnknown* factory = std::exchange(entry.classFactory, nullptr)) {
            factory->Release();
        }
    }
}

void CAtlComModule::CallObjectMain(BOOL bStarting) const noexcept {
    for (const ObjectMapEntry& entry : m_objectMap) {
        entry.objectMain(bStarting);
    }
}

HRESULT CAtlComModule::GetClassObject(REFCLSID clsid, REFIID iid, void** object) noexcept {
    const auto entry = std::ranges::find_if(
        m_objectMap, [&](const ObjectMapEntry& candidate) { return candidate.clsid == clsid; });
    if (entry == m_objectMap.end()) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }

    const ScopedLock lock(m_objectMapLock);
    if (!entry->classFactory) {
        const HRESULT hr = entry->createClassObject(entry->createInstance, &entry->classFactory);
        if (FAILED(hr)) {
            return hr;
        }
    }
    return entry->classFactory->QueryInterface(iid, object);
}

void CAtlComModule::RegisterServer() const {
    UpdateClasses(TRUE);
    RegisterModuleTypeLibrary();
}

void CAtlComModule::UnregisterServer() const {
    UpdateClasses(FALSE);
    UnregisterModuleTypeLibrary();
}

void CAtlComModule::UpdateClasses(BOOL bRegister) const {
    for (const ObjectMapEntry& entry : m_objectMap) {
        ThrowIfFailed(entry.updateRegistry(bRegister));
    }
}
