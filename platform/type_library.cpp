#include "platform/type_library.h"

#include "platform/com_ptr.h"
#include "platform/instance.h"
#include "platform/result.h"
#include "platform/scoped.h"

#include <oleauto.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

struct TypeLibraryFile {
    std::wstring path;
    ComPtr<ITypeLib> library;
};

void ReplaceExtension(std::wstring& path, LPCWSTR extension) {
    const std::size_t dot = path.find_last_of(L".\\");
    if (dot != std::wstring::npos && path[dot] == L'.') {
        path.resize(dot);
    }
    path += extension;
}

TypeLibraryFile LoadModuleTypeLibrary() {
    TypeLibraryFile file{GetModulePath(), nullptr};
    if (FAILED(LoadTypeLib(file.path.c_str(), &file.library))) {
        ReplaceExtension(file.path, L".tlb");
        ThrowIfFailed(LoadTypeLib(file.path.c_str(), &file.library));
    }
    return file;
}

// RegisterTypeLib also announces each interface to 32-bit programs, and Wine's UnRegisterTypeLib
// forgets those keys. This only sweeps up after it, so a failure must not hold up the removal.
void Remove32BitInterfaceKeys(ITypeLib& library) noexcept {
    for (UINT index = 0; index < library.GetTypeInfoCount(); ++index) {
        ComPtr<ITypeInfo> type;
        TYPEATTR* attributes = nullptr;
        if (FAILED(library.GetTypeInfo(index, &type)) || FAILED(type->GetTypeAttr(&attributes))) {
            continue;
        }
        const ScopeExit giveBack([&] { type->ReleaseTypeAttr(attributes); });

        constexpr std::wstring_view parent = L"Wow6432Node\\Interface\\";
        constexpr int guidTextSize = 39;
        std::array<wchar_t, parent.size() + guidTextSize> path{};
        wchar_t* name = std::ranges::copy(parent, path.data()).out;
        if (attributes->typekind == TKIND_DISPATCH &&
            StringFromGUID2(attributes->guid, name, guidTextSize) != 0) {
            RegDeleteTreeW(HKEY_CLASSES_ROOT, path.data());
        }
    }
}

} // namespace

void RegisterModuleTypeLibrary() {
    TypeLibraryFile file = LoadModuleTypeLibrary();
    // The library names no help file, so there is no help directory to register.
    ThrowIfFailed(RegisterTypeLib(file.library.Get(), file.path.data(), nullptr));
}

void UnregisterModuleTypeLibrary() {
    const TypeLibraryFile file = LoadModuleTypeLibrary();
    TLIBATTR* attributes = nullptr;
    ThrowIfFailed(file.library->GetLibAttr(&attributes));
    const ScopeExit giveBack([&] { file.library->ReleaseTLibAttr(attributes); });
    ThrowIfFailed(UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum,
                                    attributes->wMinorVerNum, attributes->lcid,
                                    attributes->syskind));
    Remove32BitInterfaceKeys(*file.library.Get());
}
