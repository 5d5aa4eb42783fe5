// What the module, the page and the language manager offer, but the tab itself never calls.

#include "language/language_manager.h"
#include "page/page.h"
#include "platform/com_object.h"
#include "platform/instance.h"
#include "preview/host.h"
#include "resources/resource.h"
#include "server/module.h"
#include "tests/support/fake.h"
#include "tests/support/import_patch.h"
#include "tests/support/test.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

using Page = CComObject<CTavexZelPropPage>;

HWND CreateLabel() {
    return CreateWindowExW(0, L"STATIC", L"old", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                           nullptr);
}

CLanguageMgr ManagerFor(LANGID uiLanguage) {
    const auto patch =
        PATCH_IMPORT(GetModuleInstance(), GetUserDefaultUILanguage, Returning(uiLanguage));
    return {};
}

} // namespace

TEST_CASE("the language manager knows its languages, their direction, and who prefers Spanish") {
    CHECK(CLanguageMgr::GetLanguageCount() == 31);
    CHECK(ManagerFor(0x0C01).IsRightToLeft());
    CHECK(ManagerFor(0x040D).IsRightToLeft());
    CHECK_FALSE(ManagerFor(0x0429).IsRightToLeft()); // Persian gets English

    for (const LANGID ofSpain : {0x0403, 0x042D, 0x0456}) {
        CHECK(CLanguageMgr::MapLanguage(ofSpain, 1) == 0x000A);
        CHECK(CLanguageMgr::MapLanguage(ofSpain, 2) == 0x0409);
    }
    CHECK(CLanguageMgr::MapLanguage(0x0439, 1) == 0x0409);
}

TEST_CASE("a window's text can be set from a string id, and is empty if there is no such string") {
    const CLanguageMgr german = ManagerFor(0x0407);
    const HWND label = CreateLabel();
    german.SetWindowTextFromId(label, IDS_PAGE_TITLE);
    CHECK(WindowText(label) == "Verbesserungen");
    german.SetWindowTextFromId(label, 301);
    CHECK(WindowText(label) == "");
    DestroyWindow(label);
}

TEST_CASE("the module hands out the process's global interface table") {
    ComPtr<IGlobalInterfaceTable> ours;
    ComPtr<IGlobalInterfaceTable> expected;
    REQUIRE(g_module.GetGITPtr(&ours) == S_OK);
    REQUIRE(CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER,
                             IID_PPV_ARGS(&expected)) == S_OK);
    CHECK(ours.Get() == expected.Get());
}

TEST_CASE("a property change shows the store's flag anew") {
    g_hInstance = GetModuleInstance();
    FakeStore store;
    Page page;
    page.AdoptParameters(CParameterBlock({0, nullptr, &store}));
    const HWND dialog = CreateLabel();
    page.OnInitDialog(dialog);

    store.type = VT_UI4;
    store.flag = 1;
    CHECK(IsDlgButtonChecked(dialog, IDC_DISABLE_ALL_EFFECTS) == BST_UNCHECKED);
    CHECK(page.OnPropertyValueChanged(nullptr, {}) == S_OK);
    CHECK(IsDlgButtonChecked(dialog, IDC_DISABLE_ALL_EFFECTS) == BST_CHECKED);
    DestroyWindow(dialog);
}

TEST_CASE("the friendly name is that of the real endpoint, and NULL on every failure") {
    Page page;
    auto* name = Garbage<wchar_t>();
    CHECK(page.GetEndpointFriendlyName(nullptr) == E_POINTER);
    CHECK(page.GetEndpointFriendlyName(&name) == E_POINTER);
    CHECK(name == nullptr);

    std::wstring unknownId = L"no such endpoint";
    page.AdoptParameters(CParameterBlock({0, unknownId.data(), nullptr}));
    CHECK(FAILED(page.GetEndpointFriendlyName(&name)));
    CHECK(name == nullptr);

    std::wstring id = GetDefaultEndpointId();
    page.AdoptParameters(CParameterBlock({0, id.data(), nullptr}));
    REQUIRE(page.GetEndpointFriendlyName(&name) == S_OK);
    REQUIRE(name != nullptr);
    CHECK(ToUtf8(UniqueTaskString(name).get()) == "Out: default");
}

TEST_CASE("the log writers append to their file, but never create its folder") {
    const Page page;
    std::filesystem::remove_all("C:\\logs");
    Page::LogMessage("dropped");
    REQUIRE_FALSE(std::filesystem::exists("C:\\logs"));

    std::filesystem::create_directory("C:\\logs");
    Page::LogMessage(std::string_view("two\nlines\0%s", 12));
    std::ifstream reader("C:\\logs\\PropPageLog.txt", std::ios::binary);
    Page::LogMessage("");
    Page::LogBool(true);
    Page::LogBool(false);
    Page::LogInt(INT_MIN);
    Page::LogPointer(reinterpret_cast<void*>(0xFF));
    page.LogThisPointer();

    using namespace std::string_literals;
    const std::string log(std::istreambuf_iterator<char>(reader), {});
    const std::string fixed =
        "two\r\nlines\0%s\r\n\r\nbool: 1\r\nbool: 0\r\nint: -2147483648\r\nptr: 00000000000000FF\r\n"s;
    REQUIRE(log.substr(0, fixed.size()) == fixed);

    const std::string rest = log.substr(fixed.size());
    std::smatch addresses;
    REQUIRE(std::regex_match(
        rest, addresses,
        std::regex("ptr addr: ([0-9A-F]{16})\r\nPointers:\r\nthis ptr: ([0-9A-F]{16})\r\n")));
    CHECK(std::stoull(addresses[1], nullptr, 16) > 0xFF);
    CHECK(std::stoull(addresses[2], nullptr, 16) == reinterpret_cast<UINT_PTR>(&page));
}
