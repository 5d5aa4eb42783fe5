/*
 * Loads the DLL under test with its imports redirected and keeps a ledger of what it takes and
 * gives back. LoadWatching calls the constructor back while LoadLibraryW is still at work. There
 * the Watch methods patch the imports, and from then on their hooks feed Take and GiveBack, which
 * maintain m_held. The destructor unloads the DLL before it reads the ledger, since the DLL's
 * shutdown code may still be giving things back.
 */
#include "tests/support/loaded_dll.h"

#include "platform/instance.h"
#include "platform/result.h"
#include "resources/resource.h"
#include "resources/type_library.h"
#include "tests/support/test.h"

#include <winternl.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

template <class Function>
Function* Export(HMODULE module, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Calls `onMapped` when the library's imports are bound and none of its code has run.
HMODULE LoadWatching(const std::wstring& path, std::function<void(HMODULE)> onMapped) {
    // Mirrors the leading fields of the data that the loader passes, so their order and types must
    // stay as they are.
    struct Notification {
        ULONG flags;
        const UNICODE_STRING* fullName;
        const UNICODE_STRING* baseName;
        HMODULE module;
    };
    // The plus sign turns the lambda into the plain function pointer that the loader wants. It
    // cannot capture, so onMapped travels as the context.
    const auto callback = +[](ULONG reason, const Notification* library, void* context) {
        constexpr ULONG loaded = 1;
        // The loader also reports each dependency that the load brings in. The export and the
        // dialog together pick out the right library, whatever its file is called.
        if (reason == loaded && GetProcAddress(library->module, "DllCanUnloadNow") &&
            FindResourceW(library->module, MAKEINTRESOURCEW(IDD_ENHANCEMENTS_PAGE), RT_DIALOG)) {
            (*static_cast<decltype(onMapped)*>(context))(library->module);
        }
    };

    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    void* cookie = nullptr;
    Export<LONG(ULONG, void (*)(ULONG, const Notification*, void*), void*, void**)>(
        ntdll, "LdrRegisterDllNotification")(0, callback, &onMapped, &cookie);
    const HMODULE module = LoadLibraryW(path.c_str());
    // Needed after a failed load as well, because the context points to a parameter that dies with
    // this function.
    Export<LONG(void*)>(ntdll, "LdrUnregisterDllNotification")(cookie);
    return module;
}

} // namespace

std::wstring DllPath() {
    const std::wstring program = GetModulePath();
    // A program at C:\out\tests.exe gives C:\out\Dorumi.dll.
    return program.substr(0, program.rfind(L'\\')) + L"\\Dorumi.dll";
}

LoadedDll::LoadedDll(const std::wstring& path, const std::function<void(HMODULE)>& beforeStart) {
    m_module = LoadWatching(path, [&](HMODULE module) {
        WatchHeap(module);
        WatchHandles(module);
        WatchLocks(module);
        // Comes after the watches, so a test's patch of the same import sits on top of them and
        // reaches the watching hook through its first argument.
        if (beforeStart) {
            beforeStart(module);
        }
    });
    // Empty if no library was recognised, for instance because the file is missing. A DLL that is
    // mapped but then refuses to start passes here and leaves m_module null.
    REQUIRE_FALSE(m_patches.empty());
}

LoadedDll::~LoadedDll() {
    if (m_module) {
        CHECK(CanUnloadNow() == S_OK);
        FreeLibrary(m_module);
        // A handle here would mean that something still holds a reference to the module.
        CHECK(GetModuleHandleW(L"Dorumi.dll") == nullptr);
    }
    std::vector<std::string> leaked;
    for (const auto& [kind, thing] : m_held) {
        leaked.push_back(kind);
    }
    CHECK(leaked == std::vector<std::string>{});
}

HRESULT LoadedDll::Call(const char* exportName) const {
    return Export<HRESULT()>(m_module, exportName)();
}

HRESULT LoadedDll::GetClassObject(REFCLSID clsid, REFIID iid, void** object) const {
    return Export<decltype(DllGetClassObject)>(m_module, "DllGetClassObject")(clsid, iid, object);
}

ComPtr<IClassFactory> LoadedDll::Factory() const {
    ComPtr<IClassFactory> factory;
    ThrowIfFailed(GetClassObject(CLSID_TavexZelPropPage, IID_PPV_ARGS(&factory)));
    return factory;
}

ComPtr<IUnknown> LoadedDll::CreatePageObject() const {
    ComPtr<IUnknown> object;
    ThrowIfFailed(Factory()->CreateInstance(nullptr, IID_PPV_ARGS(&object)));
    return object;
}

void LoadedDll::FailAllocations(int successes, int failures) {
    m_successesLeft = successes;
    m_failuresLeft = failures;
    m_allocationFailed = false;
}

int LoadedDll::Holds(const std::string& kind) const {
    return static_cast<int>(m_held.count(kind));
}

void LoadedDll::Take(const char* kind, const void* thing) {
    if (thing) {
        // One thing may be entered several times under a kind, as when a thread enters the same
        // critical section twice. Each entry needs its own return.
        m_held.emplace(kind, thing);
    }
}

void LoadedDll::GiveBack(const char* kind, const void* thing) {
    const auto [first, last] = m_held.equal_range(kind);
    const auto held =
        std::find_if(first, last, [&](const auto& entry) { return entry.second == thing; });
    // Removes a single entry, not all that match. Null is not an error, since free(nullptr) is
    // allowed.
    if (held != last) {
        m_held.erase(held);
    } else if (thing) {
        FAIL_CHECK("gave back a " << std::string(kind) << " that it does not hold");
    }
}

void LoadedDll::WatchHeap(HMODULE module) {
    const auto allocate = [this](auto next, auto... sizes) -> void* {
        // With FailAllocations(2, 1) the first two calls bring m_successesLeft to 0 and pass, the
        // third finds it used up and fails, and the fourth passes because m_failuresLeft is 0.
        // Both start at 0, so nothing fails until a test asks.
        if (m_successesLeft-- <= 0 && m_failuresLeft > 0) {
            --m_failuresLeft;
            m_allocationFailed = true;
            return nullptr;
        }
        void* block = next(sizes...);
        Take("heap block", block);
        return block;
    };
    m_patches.push_back(PATCH_IMPORT(module, malloc, allocate));
    m_patches.push_back(PATCH_IMPORT(module, calloc, allocate));
    // Resizing counts as returning the old block and taking a new one, even if the address stays
    // the same. A null old block makes it a plain allocation. FailAllocations does not affect
    // these calls.
    m_patches.push_back(PATCH_IMPORT(module, realloc, [this](auto next, void* old, size_t size) {
        GiveBack("heap block", old);
        void* block = next(old, size);
        Take("heap block", block);
        return block;
    }));
    m_patches.push_back(PATCH_IMPORT(module, free, [this](auto next, void* block) {
        GiveBack("heap block", block);
        next(block);
    }));
}

void LoadedDll::WatchHandles(HMODULE module) {
    const auto open = [this](auto next, auto... arguments) {
        const LSTATUS status = next(arguments...);
        if (status == ERROR_SUCCESS) {
            // Picks the out parameter by its type, because it is the fifth argument of
            // RegOpenKeyExW but the eighth of RegCreateKeyExW. This compiles only while exactly
            // one argument is an HKEY*.
            Take("registry key", *std::get<HKEY*>(std::tuple(arguments...)));
        }
        return status;
    };
    m_patches.push_back(PATCH_IMPORT(module, RegOpenKeyExW, open));
    m_patches.push_back(PATCH_IMPORT(module, RegCreateKeyExW, open));
    m_patches.push_back(PATCH_IMPORT(module, RegCloseKey, [this](auto next, HKEY key) {
        GiveBack("registry key", key);
        return next(key);
    }));
    m_patches.push_back(PATCH_IMPORT(module, RegSetKeyValueW,
                                     [this](auto next, HKEY key, LPCWSTR path, LPCWSTR name,
                                            DWORD type, const void* data, DWORD size) {
                                         // Noted before the write and whatever its outcome. Values
                                         // of other types go through unlisted.
                                         if (type == REG_DWORD) {
                                             m_writes.push_back(*static_cast<const int*>(data));
                                         }
                                         return next(key, path, name, type, data, size);
                                     }));

    m_patches.push_back(PATCH_IMPORT(module, LoadBitmapW, [this](auto next, auto... arguments) {
        const HBITMAP bitmap = next(arguments...);
        Take("bitmap", bitmap);
        return bitmap;
    }));
    // Whatever the module deletes is taken for a bitmap from LoadBitmapW, so deleting a pen or
    // brush would be reported as something it does not hold.
    m_patches.push_back(PATCH_IMPORT(module, DeleteObject, [this](auto next, HGDIOBJ bitmap) {
        GiveBack("bitmap", bitmap);
        return next(bitmap);
    }));
}

void LoadedDll::WatchLocks(HMODULE module) {
    // The pack is empty for InitializeCriticalSection and carries the spin count and flags for the
    // Ex form.
    const auto initialize = [this](auto next, CRITICAL_SECTION* lock, auto... options) {
        Take("lock", lock);
        return next(lock, options...);
    };
    m_patches.push_back(PATCH_IMPORT(module, InitializeCriticalSection, initialize));
    m_patches.push_back(PATCH_IMPORT(module, InitializeCriticalSectionEx, initialize));
    m_patches.push_back(
        PATCH_IMPORT(module, DeleteCriticalSection, [this](auto next, CRITICAL_SECTION* lock) {
            GiveBack("lock", lock);
            next(lock);
        }));
    m_patches.push_back(
        PATCH_IMPORT(module, EnterCriticalSection, [this](auto next, CRITICAL_SECTION* lock) {
            // Complains unless the lock has been initialised.
            GiveBack("lock", lock);
            // Put back at once, so entering an initialised lock leaves the number of "lock"s as it
            // was.
            Take("lock", lock);

            // Entered before the real call, so a thread that is still waiting for the lock counts
            // as holding it.
            Take("held lock", lock);
            next(lock);
        }));
    m_patches.push_back(
        PATCH_IMPORT(module, LeaveCriticalSection, [this](auto next, CRITICAL_SECTION* lock) {
            GiveBack("held lock", lock);
            next(lock);
        }));
}
