#include "platform/type_library.h"

#include "platform/com_ptr.h"
#include "platform/instance.h"
#include "platform/result.h"
#include "platform/scoped.h"

#include <oleauto.h>

#include <array>
#include <cstddef>
#include <string>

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
// forgets those keys. Where they have gone already, this finds nothing to delete.
void Remove32BitInterfaceKeys(ITypeLib& library) {
    for (UINT index = 0; index < library.GetTypeInfoCount(); ++index) {
        ComPtr<ITypeInfo> type;
        TYPEATTR* attributes = nullptr;
        ThrowIfFailed(library.GetTypeInfo(index, &type));
        ThrowIfFailed(type->GetTypeAttr(&attributes));
        const ScopeExit giveBack([&] { type->ReleaseTypeAttr(attributes); });

        if (attributes->typekind == TKIND_DISPATCH) {
            std::array<wchar_t, 39> iid{};
            StringFromGUID2(attributes->guid, iid.data(), iid.size());
            const std::wstring path = std::wstring(L"Wow6432Node\\Interface\\") + iid.data();
            RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());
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
