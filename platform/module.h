// The module object, as the code below the server sees it.
#pragma once

#include "platform/com_ptr.h"
#include "platform/critical_section.h"
#include "platform/object_map.h"
#include "platform/registrar.h"
#include "platform/scoped.h"

#include <objidl.h>

#include <atomic>
#include <new>
#include <span>

// Something cached for the life of the module, to be given back when it ends.
class CTerminationHook {
public:
    virtual void OnModuleTermination() noexcept = 0;

protected:
    ~CTerminationHook() = default;

private:
    friend class CAtlModule;
    CTerminationHook* m_next = nullptr;
};

class CAtlModule : NonCopyable {
public:
    // The DLL's one module object; NULL if it failed to initialise, and again once it has ended.
    [[nodiscard]] static CAtlModule* Current() noexcept { return s_current; }

    virtual ~CAtlModule();

    virtual LONG Lock() noexcept { return ++m_lockCount; }
    virtual LONG Unlock() noexcept { return --m_lockCount; }
    [[nodiscard]] virtual LONG GetLockCount() const noexcept { return m_lockCount; }
    virtual HRESULT GetGITPtr(IGlobalInterfaceTable** table) noexcept;
    virtual void AddCommonRGSReplacements(CRegistrar& registrar) const = 0;

    [[nodiscard]] CAtlComModule& ComModule() noexcept { return m_comModule; }

    HRESULT UpdateRegistryFromResource(UINT id, BOOL bRegister) const noexcept;

    // Guards what is made on first use and kept until the module ends.
    [[nodiscard]] CCriticalSection& CacheLock() noexcept { return m_cacheLock; }

    // The caller holds CacheLock().
    void AddTerminationHook(CTerminationHook& hook) noexcept;

protected:
    explicit CAtlModule(std::span<ObjectMapEntry> objectMap) noexcept;

    static inline GUID s_libId{}; // the id of the module's type library

private:
    static inline CAtlModule* s_current = nullptr;

    // First, so that the class factories are the last to go.
    CAtlComModule m_comModule;
    CCriticalSection m_cacheLock{std::nothrow};
    ComPtr<IGlobalInterfaceTable> m_globalInterfaceTable;
    CTerminationHook* m_terminationHooks = nullptr;
    std::atomic<LONG> m_lockCount = 0;
};

// Both do nothing once the module has ended: a process may exit while it still holds our objects.
void LockModule() noexcept;
void UnlockModule() noexcept;

// Keeps DllCanUnloadNow at S_FALSE while it lives.
class ModuleLock : NonCopyable {
public:
    ModuleLock() noexcept { LockModule(); }
    ~ModuleLock() { UnlockModule(); }
};
