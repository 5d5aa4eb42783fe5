/*
 * Registers and removes the DLL, directly and through regsvr32, and compares the class part of the
 * registry with what is expected. The fixture's constructor runs before each test body, so
 * leftovers of an earlier test do not count. A listing is a set of lines made of key, blank, value
 * name, equals sign and data; a line without an equals sign is a bare key. Failures come from
 * patched imports, and the keys left behind show where the sequence ended.
 */
#include "tests/support/import_patch.h"
#include "tests/support/loaded_dll.h"
#include "tests/support/registry.h"
#include "tests/support/test.h"

#include <oleauto.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::wstring clsid = L"{ACE6BAE9-6F8A-4F08-AE6E-A07DBB32D902}";
const std::wstring appId = L"{A7D2EC8B-B70F-434C-A0CE-0DF324805F7D}";
const std::wstring libId = L"{59390583-ED40-46D9-9B16-7800B9CC5CC2}";
const std::wstring classKey = L"CLSID\\" + clsid;
const std::wstring appIdKey = L"AppID\\" + appId;
const std::wstring libraryKey = L"TypeLib\\" + libId;
const std::wstring progId = L"Dorumi.TiloPropPage";
// A key missing from this array would survive from one test to the next, and its values would
// escape the exact comparison of the listing.
const std::wstring scriptedKeys[] = {appIdKey, L"AppID\\Dorumi.DLL", progId, progId + L".1",
                                     classKey};

// Starts each test from a machine that has never seen the DLL.
struct CleanMachine {
    CleanMachine() {
        std::ranges::for_each(scriptedKeys, DeleteClassKey);
        DeleteClassKey(libraryKey);
        // The interface keys lie outside the library key, in the 64-bit and the 32-bit view, so
        // they are deleted separately.
        for (const std::wstring view : {L"Interface\\", L"Wow6432Node\\Interface\\"}) {
            DeleteClassKey(view + L"{E6DB299B-B925-415A-879B-4A76D072F39A}");
            DeleteClassKey(view + L"{D379F7FB-66E0-427F-890D-1F479AD73B4B}");
        }
    }
};

RegistryLines ScriptedLines() {
    RegistryLines lines;
    for (const std::wstring& key : scriptedKeys) {
        lines.merge(ListClasses(key));
    }
    return lines;
}

// Which of the three steps of registration have left their mark.
std::string RegisteredSteps() {
    // The result follows from what is in the registry, not from the order of calls. After a failed
    // library step it reads "AppID class ", including the last blank.
    const auto mark = [](const std::wstring& key, const char* step) {
        return ListClasses(key).empty() ? "" : step;
    };
    return std::string(mark(appIdKey, "AppID ")) + mark(classKey, "class ") +
           mark(libraryKey, "library ");
}

// Takes the command by value because CreateProcessW needs a buffer that it may write to. The exit
// code is read once the process has ended; before that the system would give STILL_ACTIVE.
DWORD Run(std::wstring command) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    REQUIRE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &process));
    DWORD exitCode = 0;
    WaitUntil(ToUtf8(command) + " has ended", [&] { return HasEnded(process.hProcess); });
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

} // namespace

TEST_CASE_FIXTURE(
    CleanMachine,
    "registration writes the AppID, the class and its ProgIDs, and rebuilds the class key") {
    const LoadedDll dll;
    REQUIRE(dll.Register() == S_OK);
    // Planted between two registrations; the exact comparison below fails if the second one leaves
    // it in place.
    SetClassValue(classKey + L"\\Stray", L"Value", L"left by someone else");
    REQUIRE(dll.Register() == S_OK);

    RegistryLines values = ScriptedLines();
    // This key has no value, so it must be looked for before the lines without an equals sign are
    // dropped.
    CHECK(values.contains(classKey + L"\\Programmable"));
    std::erase_if(values,
                  [](const std::wstring& line) { return line.find(L'=') == std::wstring::npos; });
    CHECK(values == RegistryLines{
                        appIdKey + L" =Dorumi",
                        L"AppID\\Dorumi.DLL AppID=" + appId,
                        progId + L".1 =TiloPropPage Class",
                        progId + L".1\\CLSID =" + clsid,
                        progId + L" =TiloPropPage Class",
                        progId + L"\\CLSID =" + clsid,
                        progId + L"\\CurVer =Dorumi.TiloPropPage.1",
                        classKey + L" =TiloPropPage Class",
                        classKey + L" AppID=" + appId,
                        classKey + L"\\ProgID =Dorumi.TiloPropPage.1",
                        classKey + L"\\VersionIndependentProgID =Dorumi.TiloPropPage",
                        classKey + L"\\InprocServer32 =" + DllPath(),
                        classKey + L"\\InprocServer32 ThreadingModel=Apartment",
                        classKey + L"\\TypeLib =" + libId,
                    });
    // Asks for a single line, because RegisterTypeLib writes further values under this key.
    CHECK(ListClasses(libraryKey).contains(libraryKey + L"\\1.0\\0\\win64 =" + DllPath()));
}

TEST_CASE_FIXTURE(
    CleanMachine,
    "regsvr32 registers from an awkward path, a script can use the class, and /u leaves no trace") {
    // The blank, the apostrophe, the percent sign and the letter outside ASCII must all reach the
    // registry unchanged.
    const std::filesystem::path folder = L"C:\\Zoë's 100% drivers";
    std::filesystem::create_directories(folder);
    const std::wstring dll = folder / L"Dorumi.dll";
    REQUIRE(CopyFileW(DllPath().c_str(), dll.c_str(), FALSE));

    // The exit code is 42 only if the object was created.
    std::ofstream("C:\\create.vbs")
        << "Set page = CreateObject(\"Dorumi.TiloPropPage\")\nWScript.Quit 42\n";
    const std::wstring createObject = L"cscript //nologo C:\\create.vbs";

    // The first run of cscript registers a type library of its own, so it comes before the listing.
    REQUIRE(Run(createObject) != 42);
    const RegistryLines before = ListClasses(L"");
    // Guards the final comparison: if listing gave nothing both times, the difference would be
    // empty too.
    REQUIRE(before.contains(L"CLSID"));
    REQUIRE(Run(L"regsvr32 /s \"" + dll + L'"') == 0);
    CHECK(ScriptedLines().contains(classKey + L"\\InprocServer32 =" + dll));
    CHECK(Run(createObject) == 42);

    REQUIRE(Run(L"regsvr32 /s /u \"" + dll + L'"') == 0);
    CHECK(Run(createObject) != 42);
    RegistryLines changed;
    // Keeps the lines found in just one of the two listings, so both leftovers and entries removed
    // by mistake count.
    std::ranges::set_symmetric_difference(before, ListClasses(L""),
                                          std::inserter(changed, changed.end()));
    CHECK(changed == RegistryLines{});
}

TEST_CASE_FIXTURE(
    CleanMachine,
    "a failed step is reported, ends the sequence, and restores the thread's locale") {
    const LoadedDll dll;
    constexpr LCID finnish = MAKELCID(MAKELANGID(LANG_FINNISH, SUBLANG_DEFAULT), SORT_DEFAULT);
    // The old locale is captured before the change and comes back even if a failed REQUIRE leaves
    // the test early.
    const ScopeExit restore([locale = GetThreadLocale()] { SetThreadLocale(locale); });
    REQUIRE(SetThreadLocale(finnish));

    SUBCASE("no path, and no last error either") {
        // Zero means failure, but converting a last error of 0 would give S_OK, so E_FAIL is
        // expected instead.
        const auto patch = PATCH_IMPORT(dll.Module(), GetModuleFileNameW, Returning(DWORD{0}));
        CHECK(dll.Register() == E_FAIL);
        CHECK(RegisteredSteps() == "");
    }
    SUBCASE("a path that fills the buffer") {
        const auto patch =
            PATCH_IMPORT(dll.Module(), GetModuleFileNameW, Returning(DWORD{MAX_PATH}));
        // GetModuleFileNameW returns the buffer size when it had to cut the path, so a result of
        // MAX_PATH must count as an error.
        CHECK(dll.Register() == HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER));
    }
    SUBCASE("no right to write the class") {
        const auto patch = PATCH_IMPORT(
            dll.Module(), RegCreateKeyExW, [](auto next, HKEY root, LPCWSTR path, auto... rest) {
                // Keys are created under the system's default locale, not the Finnish one set
                // above. Refusing the class key leaves the AppID in place, as finished steps are
                // not undone.
                CHECK(GetThreadLocale() == GetSystemDefaultLCID());
                return path == classKey ? ERROR_ACCESS_DENIED : next(root, path, rest...);
            });
        CHECK(dll.Register() == E_ACCESSDENIED);
        CHECK(RegisteredSteps() == "AppID ");
    }
    SUBCASE("no type library, in the DLL or beside it") {
        std::vector<std::wstring> tried;
        const auto patch = PATCH_IMPORT(dll.Module(), LoadTypeLib, [&](auto, LPCOLESTR path, auto) {
            tried.emplace_back(path);
            return TYPE_E_CANTLOADLIBRARY;
        });
        CHECK(dll.Register() == TYPE_E_CANTLOADLIBRARY);
        // The library inside the DLL is tried first, then a .tlb file of the same name beside it.
        CHECK(tried ==
              std::vector{DllPath(),
                          std::filesystem::path(DllPath()).replace_extension(L".tlb").wstring()});
        CHECK(RegisteredSteps() == "AppID class ");
    }
    SUBCASE("a type library that cannot be registered") {
        const auto patch =
            PATCH_IMPORT(dll.Module(), RegisterTypeLib, Returning(TYPE_E_REGISTRYACCESS));
        CHECK(dll.Register() == TYPE_E_REGISTRYACCESS);
        CHECK(RegisteredSteps() == "AppID class ");
    }
    SUBCASE("a type library that cannot be removed") {
        REQUIRE(dll.Register() == S_OK);
        const auto patch =
            PATCH_IMPORT(dll.Module(), UnRegisterTypeLib, Returning(TYPE_E_REGISTRYACCESS));
        CHECK(dll.Unregister() == TYPE_E_REGISTRYACCESS);
        // The class is gone while the AppID remains, so removal goes class, library, AppID and
        // stops at the step that fails.
        CHECK(RegisteredSteps() == "AppID library ");
    }
    CHECK(GetThreadLocale() == finnish);
}

TEST_CASE_FIXTURE(CleanMachine,
                  "the preview draws the registered tab, and fails if there is none") {
    const std::wstring program = std::filesystem::path(DllPath()).replace_filename(L"preview.exe");
    const std::wstring command = L'"' + program + L"\" C:\\tab.png";
    std::filesystem::remove("C:\\tab.png");
    // With nothing registered the preview must fail. The old picture is deleted first, so the file
    // found at the end was drawn by this test.
    CHECK(Run(command) != 0);

    REQUIRE(LoadedDll().Register() == S_OK);
    CHECK(Run(command) == 0);
    CHECK(std::filesystem::exists("C:\\tab.png"));
}
