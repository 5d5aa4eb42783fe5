// What the file itself promises, before any of it is called.

#include "platform/com_ptr.h"
#include "tests/support/import_patch.h"
#include "tests/support/loaded_dll.h"
#include "tests/support/test.h"

#include <oleauto.h>

#include <set>
#include <string>

namespace {

// The name and the help string of a type, or with -1 of the library.
std::string Documentation(ITypeLib& library, int index) {
    BSTR name = nullptr;
    BSTR help = nullptr;
    REQUIRE(library.GetDocumentation(index, &name, &help, nullptr, nullptr) == S_OK);
    std::string text = ToUtf8(name) + ": " + ToUtf8(help);
    SysFreeString(name);
    SysFreeString(help);
    return text;
}

} // namespace

TEST_CASE("the DLL exports the four COM functions, by name and ordinal, and nothing else") {
    const LoadedDll dll;
    const auto* exports =
        DirectoryOf<IMAGE_EXPORT_DIRECTORY>(dll.Module(), IMAGE_DIRECTORY_ENTRY_EXPORT);
    CHECK(exports->NumberOfFunctions == 4);

    int ordinal = 0;
    for (const char* name :
         {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"}) {
        ++ordinal;
        const FARPROC function = GetProcAddress(dll.Module(), name);
        const bool sameByOrdinal =
            function && function == GetProcAddress(dll.Module(), MAKEINTRESOURCEA(ordinal));
        CHECK_MESSAGE(sameByOrdinal, "ordinal " << ordinal);
    }
}

TEST_CASE("the DLL is a hardened 64-bit image that needs only Windows' own DLLs") {
    const LoadedDll dll;
    const IMAGE_NT_HEADERS64& headers = HeadersOf(dll.Module());
    CHECK(headers.OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC);
    constexpr WORD hardening = IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE |
                               IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA |
                               IMAGE_DLLCHARACTERISTICS_NX_COMPAT;
    CHECK((headers.OptionalHeader.DllCharacteristics & hardening) == hardening);
    CHECK(headers.FileHeader.NumberOfSymbols == 0);

    std::set<std::string> imports;
    for (const auto* library =
             DirectoryOf<IMAGE_IMPORT_DESCRIPTOR>(dll.Module(), IMAGE_DIRECTORY_ENTRY_IMPORT);
         library->Name != 0; ++library) {
        std::string name = AtAddress<char>(dll.Module(), library->Name);
        imports.insert(CharLowerA(name.data()));
    }
    CHECK(imports == std::set<std::string>{"advapi32.dll", "comctl32.dll", "gdi32.dll",
                                           "kernel32.dll", "msvcrt.dll", "ole32.dll",
                                           "oleaut32.dll", "rpcrt4.dll", "user32.dll"});
}

TEST_CASE("the type library describes two classes, each followed by its dual interface") {
    ComPtr<ITypeLib> library;
    REQUIRE(LoadTypeLibEx(DllPath().c_str(), REGKIND_NONE, &library) == S_OK);
    CHECK(Documentation(*library.Get(), -1) == "DorumiLib: Dorumi 1.0 Type Library");
    REQUIRE(library->GetTypeInfoCount() == 4);

    // A dual interface is listed by its dispatch side, which hides the automation flag.
    constexpr WORD dual = TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FDISPATCHABLE;
    const struct {
        std::string documentation;
        std::string guid;
        WORD flags;
    } types[] = {
        {"TavexZelPropPage: TavexZelPropPage Class", "{ACE6BAE9-6F8A-4F08-AE6E-A07DBB32D902}",
         TYPEFLAG_FCANCREATE},
        {"ITavexZelPropPage: ITavexZelPropPage Interface", "{E6DB299B-B925-415A-879B-4A76D072F39A}",
         dual},
        {"AdvEndpointPropPage: AdvEndpointPropPage Class", "{6C57B2A2-91F5-4B90-93D5-FAB82485ECA6}",
         TYPEFLAG_FCANCREATE},
        {"IAdvEndpointPropPage: IAdvEndpointPropPage Interface",
         "{D379F7FB-66E0-427F-890D-1F479AD73B4B}", dual},
    };
    for (int index = 0; index < 4; ++index) {
        CHECK(Documentation(*library.Get(), index) == types[index].documentation);
        ComPtr<ITypeInfo> type;
        TYPEATTR* attributes = nullptr;
        REQUIRE(library->GetTypeInfo(index, &type) == S_OK);
        REQUIRE(type->GetTypeAttr(&attributes) == S_OK);
        CHECK(GuidText(attributes->guid) == types[index].guid);
        CHECK(attributes->wTypeFlags == types[index].flags);
        type->ReleaseTypeAttr(attributes);
    }
}
