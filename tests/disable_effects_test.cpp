#include "tests/support/fake.h"
#include "tests/support/loaded_dll.h"
#include "tests/support/registry.h"
#include "tests/support/tab.h"
#include "tests/support/test.h"

#include <string>
#include <vector>

namespace {

std::string Shown(const Tab& tab) {
    const bool checked = SendMessageW(tab.CheckBox(), BM_GETCHECK, 0, 0) == BST_CHECKED;
    return std::string(checked ? "checked" : "clear") +
           (IsWindowEnabled(tab.List()) ? ", list on" : ", list off");
}

} // namespace

TEST_CASE("the check box opens with the store's flag, if that is a number") {
    const struct {
        HRESULT result;
        VARTYPE type;
        ULONG flag;
        std::string shown;
    } cases[] = {
        {S_OK, VT_UI4, 0, "clear, list on"},       {S_OK, VT_UI4, 1, "checked, list off"},
        {S_FALSE, VT_UI4, 7, "checked, list off"}, {S_OK, VT_EMPTY, 0, "clear, list on"},
        {S_OK, VT_BOOL, 1, "clear, list on"},      {E_FAIL, VT_UI4, 1, "clear, list on"},
    };
    InstallSettings(L"Disabled");
    const LoadedDll dll;
    for (const auto& test : cases) {
        CAPTURE(test.type);
        FakeStore store;
        store.readResult = test.result;
        store.type = test.type;
        store.flag = test.flag;
        CHECK(Shown(Tab(dll, &store)) == test.shown);
        CHECK(store.writes.empty());
    }
}

TEST_CASE("a click is stored at once and switches the list, and cancel does not take it back") {
    InstallSettings(L"Disabled");
    FakeStore store;
    const LoadedDll dll;
    Tab tab(dll, &store);

    tab.ClickCheckBox();
    CHECK(Shown(tab) == "checked, list off");
    tab.ClickCheckBox();
    CHECK(Shown(tab) == "clear, list on");
    tab.ClickCheckBox();
    tab.Apply();
    tab.Cancel();
    CHECK(store.writes == std::vector<ULONG>{1, 0, 1});
}

TEST_CASE("a click that cannot be stored leaves the list as it was") {
    InstallSettings(L"Disabled");
    FakeStore readOnly;
    readOnly.writeResult = STG_E_ACCESSDENIED;
    const LoadedDll dll;
    for (IPropertyStore* store : std::vector<IPropertyStore*>{&readOnly, nullptr}) {
        const Tab tab(dll, store);
        tab.ClickCheckBox();
        CHECK(Shown(tab) == "checked, list on");
    }
}
