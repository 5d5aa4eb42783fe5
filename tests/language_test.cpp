#include "platform/resource_loader.h"
#include "tests/support/import_patch.h"
#include "tests/support/loaded_dll.h"
#include "tests/support/registry.h"
#include "tests/support/tab.h"
#include "tests/support/test.h"
#include "tests/support/threads.h"

#include <atomic>
#include <set>
#include <string>
#include <vector>

namespace {

struct Language {
    LANGID table;
    std::string title;
    std::vector<LANGID> uiLanguages; // that must lead to this table
};

const Language languages[] = {
    {0x000A, "Mejoras", {0x0C0A, 0x080A}},
    {0x0014, "Forbedrelser", {0x0414, 0x0814}},
    {0x0401, "تحسينات", {0x0401, 0x0C01}},
    {0x0404, "增強", {0x0404, 0x0C04, 0x1004, 0x0004}},
    {0x0405, "Doplňky", {0x0405}},
    {0x0406, "udvidelser", {0x0406}},
    {0x0407, "Verbesserungen", {0x0407, 0x0807}},
    {0x0408, "Βελτιώσεις", {0x0408}},
    {0x0409, "Enhancements", {0x0409, 0x0809, 0x0000, 0x0403, 0x0422, 0x0439}},
    {0x040B, "Lisäykset", {0x040B}},
    {0x040C, "Améliorations", {0x0C0C}},
    {0x040D, "שיפורים", {0x040D}},
    {0x040E, "Javítások", {0x040E}},
    {0x0410, "Miglioramenti", {0x0410}},
    {0x0411, "拡張", {0x0411}},
    {0x0412, "개선 기능", {0x0412}},
    {0x0413, "Verbeteringen", {0x0813}},
    {0x0415, "Rozszerzenia", {0x0415}},
    {0x0416, "Aperfeiçoamentos", {0x0416}},
    {0x0418, "Îmbunătăţiri", {0x0418}},
    {0x0419, "Улучшения", {0x0419}},
    {0x041A, "Poboljšanja", {0x041A, 0x101A, 0x141A, 0x201A, 0x781A, 0x001A}},
    {0x041B, "Vylepšenia", {0x041B}},
    {0x041D, "Förbättringar", {0x041D}},
    {0x041E, "การขยาย", {0x041E}},
    {0x041F, "Geliştirmeler", {0x041F}},
    {0x0422, "Поліпшення", {}},
    {0x0424, "Razširitve", {0x0424}},
    {0x0427, "Raiškos pagerinimas", {0x0427}},
    {0x0804, "增强", {0x0804}},
    {0x0816, "Optimizações", {0x0816, 0x0016}},
    {0x081A,
     "Poboljšanja",
     {0x081A, 0x0C1A, 0x181A, 0x1C1A, 0x241A, 0x281A, 0x2C1A, 0x301A, 0x6C1A, 0x701A, 0x7C1A}},
};

std::string Text(const LoadedDll& dll, UINT id, LANGID table) {
    std::wstring text;
    REQUIRE(LoadStringInLanguage(dll.Module(), text, id, table));
    return ToUtf8(text);
}

} // namespace

TEST_CASE("each of the 32 languages has a table of its own with all eight strings") {
    const LoadedDll dll;
    std::set<std::string> translations;
    for (const Language& language : languages) {
        CAPTURE(language.table);
        CHECK(Text(dll, 100, language.table) == language.title);
        std::set<std::string> texts;
        for (const UINT id : {300, 302, 303, 304, 305, 306, 307}) {
            texts.insert(Text(dll, id, language.table));
        }
        CHECK(texts.size() == 7);

        // Only one line shows, so a translation keeps its second sentence well below that.
        const std::string description = Text(dll, 300, language.table);
        const bool rightToLeft = language.table == 0x0401 || language.table == 0x040D;
        const bool hasBreak =
            description.find(rightToLeft ? ".\u200F\n\n" : "\n\n") != std::string::npos;
        CHECK(hasBreak == (language.table != 0x0409));
        translations.insert(description);
    }
    CHECK(translations.size() == 32);
}

TEST_CASE("the whole tab speaks the language closest to the user's") {
    InstallSettings(L"Recording");
    const LoadedDll dll;
    for (const Language& language : languages) {
        for (const LANGID uiLanguage : language.uiLanguages) {
            CAPTURE(uiLanguage);
            const auto patch =
                PATCH_IMPORT(dll.Module(), GetUserDefaultUILanguage, Returning(uiLanguage));
            const Tab tab(dll);
            CHECK(tab.Title() == language.title);
            CHECK(WindowText(tab.Description()) == Text(dll, 300, language.table));
            CHECK(WindowText(tab.CheckBox()) == Text(dll, 302, language.table));
            CHECK(tab.Rows() == Text(dll, 307, language.table));
        }
    }
}

TEST_CASE("the tab keeps its strings when a thread of the host starts or ends") {
    const LoadedDll dll;
    // A DLL that cannot find its strings misses its logo too, and would wait in a message box.
    const auto noBox = PATCH_IMPORT(dll.Module(), MessageBoxW, Returning(IDOK));
    std::atomic<bool> started = false;
    std::atomic<bool> mayEnd = false;
    const Thread thread([&] {
        started = true;
        WaitUntil("the thread may end", [&] { return mayEnd.load(); });
    });
    WaitUntil("the thread has started", [&] { return started.load(); });
    CHECK(Tab(dll).Title() == "Enhancements");

    mayEnd = true;
    thread.Block();
    CHECK(Tab(dll).Title() == "Enhancements");
}

TEST_CASE("a missing string shows in English, or else as N/A") {
    InstallSettings(L"Recording");
    const LoadedDll dll;
    const auto german =
        PATCH_IMPORT(dll.Module(), GetUserDefaultUILanguage, Returning(LANGID{0x0407}));
    bool englishExists = true;
    const auto tables = PATCH_IMPORT(
        dll.Module(), FindResourceExW,
        [&](auto next, HMODULE module, LPCWSTR type, LPCWSTR name, LANGID table) {
            return table == 0x0409 && englishExists ? next(module, type, name, table) : nullptr;
        });
    CHECK(Tab(dll).Title() == "Enhancements");

    englishExists = false;
    const Tab tab(dll);
    CHECK(tab.Title() == "N/A");
    CHECK(WindowText(tab.Description()) == "N/A");
    CHECK(WindowText(tab.CheckBox()) == "N/A");
    CHECK(tab.Rows() == "N/A");
}
