#pragma once

#include "platform/com_ptr.h"
#include "platform/critical_section.h"
#include "platform/scoped.h"

#include <span>

using InstanceCreator = HRESULT (*)(IUnknown* outer, REFIID iid, void** object) noexcept;

// One class that the DLL serves.
struct ObjectMapEntry {
    const CLSID& clsid;
    HRESULT (*updateRegistry)(BOOL bRegister) noexcept;
    HRESULT (*createClassObject)(InstanceCreator createInstance, IUnknown** factory) noexcept;
    InstanceCreator createInstance;
    void (*objectMain)(BOOL bStarting) noexcept;
    IUnknown* classFactory = nullptr; // made on first request; CAtlComModule owns the reference
};

// Serves the classes of an object map: caches their factories and registers them.
class CAtlComModule : NonCopyable {
public:
    explicit CAtlComModule(std::span<ObjectMapEntry> objectMap) noexcept : m_objectMap(objectMap) {}
    ~CAtlComModule();

    [[nodiscard]] bool IsUsable() const noexcept { return m_objectMapLock.IsUsable(); }

    void CallObjectMain(BOOL bStarting) const noexcept;

    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) noexcept;

    // Both handle the classes and then the type library, and throw the first failure.
    void RegisterServer() const;
    void UnregisterServer() const;

private:
    void UpdateClasses(BOOL bRegister) const;

    std::span<ObjectMapEntry> m_objectMap;
    CCriticalSection m_objectMapLock{std::nothrow};
};
