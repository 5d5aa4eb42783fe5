// Watches or fails a module's platform calls by replacing entries of its import table, so the code
// under test needs no seam for it.
#pragma once

#include "platform/scoped.h"

#include <windows.h>

#include <memory>
#include <utility>

// While the result lives, `module`'s calls of `function` go to the lambda. Its first argument is
// what the call would otherwise have reached; the call's own arguments follow.
#define PATCH_IMPORT(module, function, ...)                                                        \
    PatchImport<decltype(function)>(module, #function, __VA_ARGS__)

template <class Type>
const Type* AtAddress(HMODULE module, ULONGLONG relativeAddress) {
    return reinterpret_cast<const Type*>(reinterpret_cast<const BYTE*>(module) + relativeAddress);
}

[[nodiscard]] const IMAGE_NT_HEADERS64& HeadersOf(HMODULE module);

template <class Type>
const Type* DirectoryOf(HMODULE module, int entry) {
    return AtAddress<Type>(module,
                           HeadersOf(module).OptionalHeader.DataDirectory[entry].VirtualAddress);
}

class ImportSlot : NonCopyable {
public:
    // Throws if the module does not import the function.
    ImportSlot(HMODULE module, const char* function, void* replacement);

    // Puts the old entry back, unless the module has been unloaded.
    virtual ~ImportSlot();

protected:
    void* m_previous = nullptr;

private:
    void** m_slot;
};

using ImportPatch = std::unique_ptr<ImportSlot>;

template <class Function, class Hook>
class HookedImport;

// Every lambda has a type of its own, and so gets a thunk of its own.
template <class Result, class... Arguments, class Hook>
class HookedImport<Result(Arguments...), Hook> final : public ImportSlot {
public:
    HookedImport(HMODULE module, const char* function, Hook hook)
        : ImportSlot(module, function, reinterpret_cast<void*>(&Thunk)), m_hook(std::move(hook)) {
        s_active = this;
    }

private:
    static Result Thunk(Arguments... arguments) {
        return s_active->m_hook(reinterpret_cast<Result (*)(Arguments...)>(s_active->m_previous),
                                arguments...);
    }

    static inline HookedImport* s_active = nullptr;
    Hook m_hook;
};

template <class Function, class Hook>
[[nodiscard]] ImportPatch PatchImport(HMODULE module, const char* function, Hook hook) {
    return std::make_unique<HookedImport<Function, Hook>>(module, function, std::move(hook));
}

// A hook that does nothing but answer.
template <class Result>
auto Returning(Result result, DWORD lastError = ERROR_SUCCESS) {
    return [=](auto...) {
        SetLastError(lastError);
        return result;
    };
}
