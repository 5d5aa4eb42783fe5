#pragma once

#include "platform/com_ptr.h"
#include "platform/scoped.h"
#include "tests/support/import_patch.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// The full path of the DLL under test, which lies beside the test program.
[[nodiscard]] std::wstring DllPath();

// The DLL as it ships, freshly loaded. From before its first instruction, the heap blocks, registry
// keys, bitmaps and locks that it takes are written down. When this object ends, the DLL must agree
// to be unloaded, really go, and have given them all back; so every test is also a test for leaks.
class LoadedDll : NonCopyable {
public:
    // `beforeStart` runs once the DLL is mapped, ahead of its initialisers.
    explicit LoadedDll(const std::wstring& path = DllPath(),
                       const std::function<void(HMODULE)>& beforeStart = {});
    ~LoadedDll();

    // NULL if the DLL refused to load.
    [[nodiscard]] HMODULE Module() const { return m_module; }

    [[nodiscard]] HRESULT CanUnloadNow() const { return Call("DllCanUnloadNow"); }
    [[nodiscard]] HRESULT Register() const { return Call("DllRegisterServer"); }
    [[nodiscard]] HRESULT Unregister() const { return Call("DllUnregisterServer"); }
    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) const;

    // Both throw CAtlException on failure.
    [[nodiscard]] ComPtr<IClassFactory> Factory() const;
    [[nodiscard]] ComPtr<IUnknown> CreatePageObject() const;

    // Lets `successes` more allocations succeed, and fails the `failures` after them.
    void FailAllocations(int successes, int failures);
    [[nodiscard]] bool AllocationFailed() const { return m_allocationFailed; }

    // How many "heap block"s, "registry key"s, "bitmap"s, "lock"s or "held lock"s it has now.
    [[nodiscard]] int Holds(const std::string& kind) const;

    // Every position that the DLL has written to the registry.
    [[nodiscard]] const std::vector<int>& Writes() const { return m_writes; }

private:
    HRESULT Call(const char* exportName) const;
    void WatchHeap(HMODULE module);
    void WatchHandles(HMODULE module);
    void WatchLocks(HMODULE module);
    void Take(const char* kind, const void* thing);
    void GiveBack(const char* kind, const void* thing);

    HMODULE m_module = nullptr;
    std::vector<ImportPatch> m_patches;
    std::multimap<std::string, const void*> m_held;
    std::vector<int> m_writes;
    int m_successesLeft = 0;
    int m_failuresLeft = 0;
    bool m_allocationFailed = false;
};
