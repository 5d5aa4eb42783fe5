/*
 * Opens the settings tab of the loaded DLL on presets placed in the registry, and compares the
 * rows shown, the stored index and the writes with what is expected. Settings are installed before
 * a tab is opened, because its rows come from what it reads then. Rows are compared as one string,
 * with bars between the labels and brackets around the checked one. Import patches make single
 * system calls fail or answer differently, from the point in the sequence where that matters.
 */
#include "tests/support/import_patch.h"
#include "tests/support/loaded_dll.h"
#include "tests/support/registry.h"
#include "tests/support/tab.h"
#include "tests/support/test.h"

#include <optional>
#include <string>
#include <vector>

namespace {

const std::wstring threePresets = L"Disabled;PersonalCall;Recording";

// Refuses one kind of registry access to the DLL and passes the other on. The check also holds the
// DLL to asking for exactly one right at a time, so a request for both fails the test.
ImportPatch DenyAccess(const LoadedDll& dll, REGSAM denied) {
    return PATCH_IMPORT(
        dll.Module(), RegOpenKeyExW,
        [=](auto next, HKEY root, LPCWSTR path, DWORD options, REGSAM access, HKEY* key) {
            CHECK((access == KEY_QUERY_VALUE || access == KEY_SET_VALUE));
            return access == denied ? ERROR_ACCESS_DENIED : next(root, path, options, access, key);
        });
}

} // namespace

TEST_CASE("the settings key decides which rows show and which one is checked") {
    // Preset and hidden entries are positions in the literals, not row numbers: with entry 1
    // hidden, preset 2 is the second visible row. The two large numbers in the last case are 2^32
    // and 2^64 + 1; cut to 32 bits they would hide entries 0 and 1, yet both stay.
    const struct {
        std::wstring literals;
        std::optional<int> preset;
        // Blanks and a plus sign before the digits are accepted and text after them is ignored, so
        // "2nd" hides entry 2. An entry with no number at its start hides nothing.
        std::wstring hidden;
        std::string rows;
    } cases[] = {
        {L"Recording;VoiceRecognition;ConferenceCall;PersonalCall;Disabled", 1, L"",
         "Recording|[Voice Recognition]|Conference call|Personal call|Disable"},
        {L"", 0, L"", ""},
        {L"Disabled;", {}, L"", "Disable"},
        {L";Disabled;;disabled; Disabled", -1, L"", "N/A|Disable|N/A|N/A|N/A"},
        {L"Disabled;Speech", 1, L"", "Disable|[N/A]"},
        {threePresets, 3, L"", "Disable|Personal call|Recording"},
        {threePresets, -5, L"", "Disable|Personal call|Recording"},
        {threePresets, 2, L"1", "Disable|[Recording]"},
        {threePresets, 1, L"1;1;7;-1", "Disable|Recording"},
        {threePresets, 1, L" \t+0;2nd;", "[Personal call]"},
        {threePresets, 1, L"x;;-;+-0;4294967296;18446744073709551617;2", "Disable|[Personal call]"},
    };
    const LoadedDll dll;
    for (const auto& test : cases) {
        CAPTURE(test.literals);
        CAPTURE(test.hidden);
        InstallSettings(test.literals, test.preset, test.hidden);
        CHECK(Tab(dll).Rows() == test.rows);
    }
    CHECK(dll.Writes().empty());
}

TEST_CASE("before Windows 10 nothing is hidden") {
    InstallSettings(threePresets, 1, L"1");
    const LoadedDll dll;
    // Answers as a system older than version 10: any wanted major version of 10 or more is
    // refused.
    const auto older =
        PATCH_IMPORT(dll.Module(), VerifyVersionInfoW, [](auto, OSVERSIONINFOEXW* wanted, auto...) {
            return BOOL{wanted->dwMajorVersion < 10};
        });
    CHECK(Tab(dll).Rows() == "Disable|[Personal call]|Recording");
}

TEST_CASE("a value of any type is taken as it is, unless it does not fit") {
    InstallSettings(threePresets, 0);
    const LoadedDll dll;

    // Four of these bytes read as 2. One byte or eight are not widened or cut to 2 but leave every
    // row unchecked.
    const BYTE two[8] = {2};
    const auto rowsWithIndexOf = [&](size_t size) {
        SetRawSetting(presetIndexValue, REG_BINARY, two, size);
        return Tab(dll).Rows();
    };
    CHECK(rowsWithIndexOf(4) == "Disable|Personal call|[Recording]");
    CHECK(rowsWithIndexOf(1) == "Disable|Personal call|Recording");
    CHECK(rowsWithIndexOf(8) == "Disable|Personal call|Recording");

    // Sizes are in bytes. 2046 bytes are 1023 characters and still fit, while 1024 characters give
    // an empty list, not a shortened one. The text has 1109 characters, so the largest size stays
    // inside it.
    const std::wstring text = L"Disabled;" + std::wstring(1100, L'x');
    const auto rowsWithTextOf = [&](size_t size) {
        SetRawSetting(presetLiteralsValue, REG_BINARY, text.data(), size);
        return Tab(dll).Rows();
    };
    CHECK(rowsWithTextOf(2046) == "Disable|N/A");
    CHECK(rowsWithTextOf(2048) == "");
    CHECK(rowsWithTextOf(2050) == "");

    // The 40 bytes are 20 characters, counting the literal's own terminator. Reading ends at the
    // first null, so the second string makes no row.
    SetRawSetting(presetLiteralsValue, REG_MULTI_SZ, L"Recording\0Disabled\0", 40);
    CHECK(Tab(dll).Rows() == "Recording");
}

TEST_CASE("a change of a check mark keeps at most one and is stored at once") {
    const struct {
        std::wstring literals;
        int preset;
        std::wstring hidden;
        int toggledRow;
        // The indexes written, in order. Moving the mark down from 0 to 2 stores -1 and then 2;
        // moving it up from 2 to 0 stores 0 twice. If no visible row was checked before, there is
        // a single write.
        std::vector<int> writes;
        std::string rows;
    } cases[] = {
        {threePresets, -1, L"", 1, {1}, "Disable|[Personal call]|Recording"},
        {threePresets, 0, L"", 0, {-1}, "Disable|Personal call|Recording"},
        {threePresets, 0, L"", 2, {-1, 2}, "Disable|Personal call|[Recording]"},
        {threePresets, 2, L"", 0, {0, 0}, "[Disable]|Personal call|Recording"},
        {threePresets, 7, L"", 0, {0}, "[Disable]|Personal call|Recording"},
        {threePresets, 1, L"1", 1, {2}, "Disable|[Recording]"},
        {threePresets, 2, L"0", 0, {1, 1}, "[Personal call]|Recording"},
        {L"Recording;Recording", 0, L"", 1, {-1, 1}, "Recording|[Recording]"},
        {L"Disabled;Speech", 0, L"", 1, {}, "[Disable]|N/A"},
        {L"Disabled;Speech", 1, L"", 0, {0, 0}, "[Disable]|N/A"},
    };
    for (const auto& test : cases) {
        CAPTURE(test.preset);
        CAPTURE(test.toggledRow);
        InstallSettings(test.literals, test.preset, test.hidden);
        const LoadedDll dll;
        Tab tab(dll);
        tab.Toggle(test.toggledRow);
        CHECK(tab.Rows() == test.rows);
        tab.Ok();
        // Compared after Ok, so an extra write on closing would show up here.
        CHECK(dll.Writes() == test.writes);
        CHECK(StoredPreset() == (test.writes.empty() ? test.preset : test.writes.back()));
    }
}

TEST_CASE("selecting a row stores nothing, and only clears a check mark on N/A") {
    const LoadedDll dll;
    for (const int preset : {0, 1}) {
        InstallSettings(L"Disabled;Speech;Recording", preset);
        Tab tab(dll);
        tab.Select(2);
        // With preset 1 the mark starts on the N/A row and disappears although another row was
        // selected.
        CHECK(tab.Rows() == (preset == 0 ? "[Disable]|N/A|Recording" : "Disable|N/A|Recording"));
        tab.Cancel();
    }
    CHECK(dll.Writes().empty());
}

TEST_CASE("cancel restores the preset read at opening, even after Apply") {
    for (const std::optional<int> preset :
         {std::optional(0), std::optional(7), std::optional<int>()}) {
        InstallSettings(threePresets, preset);
        const LoadedDll dll;
        Tab tab(dll);
        tab.Toggle(2);
        tab.Apply();
        CHECK(StoredPreset() == 2);
        tab.Cancel();
        // An index without a row, such as 7, comes back unchanged, and a missing value reads as -1
        // afterwards.
        CHECK(StoredPreset() == preset.value_or(-1));
    }
}

TEST_CASE("cancel in a dialog that did not read the key leaves a saved choice alone") {
    InstallSettings(threePresets, 0);
    const LoadedDll dll;
    Tab first(dll);
    first.Toggle(2);
    // Leaves 2 as the saved choice, which a later Cancel would overwrite if it restored a preset
    // it had not read.
    first.Ok();

    SUBCASE("no device enumerator") {
        const auto patch =
            PATCH_IMPORT(dll.Module(), CoCreateInstance, Returning(REGDB_E_CLASSNOTREG));
        Tab tab(dll);
        CHECK(tab.IsEmpty());
        tab.Cancel();
    }
    SUBCASE("no right to read") {
        const auto patch = DenyAccess(dll, KEY_QUERY_VALUE);
        Tab tab(dll);
        CHECK(tab.List() != nullptr);
        CHECK(tab.Rows() == "");
        tab.Cancel();
    }
    CHECK(StoredPreset() == 2);
}

TEST_CASE("a write that is refused is silent, and the check mark stays") {
    InstallSettings(threePresets, 0);
    const LoadedDll dll;
    Tab tab(dll);

    SUBCASE("no right to write") {
        const auto patch = DenyAccess(dll, KEY_SET_VALUE);
        tab.Toggle(1);
        CHECK(StoredPreset() == 0);
    }
    SUBCASE("the key has gone, and is not made again") {
        RemoveSettings();
        tab.Toggle(1);
        // Deleting doubles as the test for absence: had the write created the key, this would
        // succeed.
        CHECK(RegDeleteKeyW(HKEY_LOCAL_MACHINE, settingsKey) == ERROR_FILE_NOT_FOUND);
    }
    CHECK(tab.Rows() == "Disable|[Personal call]|Recording");
}

TEST_CASE("two open sheets share one preset, and rows unknown to the newer one are passed over") {
    InstallSettings(threePresets, 0);
    const LoadedDll dll;
    Tab older(dll);
    InstallSettings(L"Disabled;PersonalCall", 0);
    Tab newer(dll);

    {
        // Nor does a tab that stays empty get in their way.
        const auto patch =
            PATCH_IMPORT(dll.Module(), CoCreateInstance, Returning(REGDB_E_CLASSNOTREG));
        Tab(dll).Cancel();
    }

    // Index 2 has no row in the newer tab, which lists two presets, so it is not stored. Index 1
    // exists in both and is.
    older.Toggle(2);
    CHECK(dll.Writes().empty());
    older.Toggle(1);
    CHECK(StoredPreset() == 1);
    older.Ok();
    // Puts back the 0 that the newer sheet read at opening, even though the older one was closed
    // with Ok.
    newer.Cancel();
    CHECK(StoredPreset() == 0);
}
