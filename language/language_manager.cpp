#include "language/language_manager.h"

#include "platform/instance.h"
#include "platform/resource_loader.h"

#include <algorithm>
#include <array>

namespace {

constexpr LANGID arabic = MAKELANGID(LANG_ARABIC, SUBLANG_ARABIC_SAUDI_ARABIA);
constexpr LANGID chineseSimplified = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
constexpr LANGID chineseTraditional = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL);
constexpr LANGID croatian = MAKELANGID(LANG_CROATIAN, SUBLANG_CROATIAN_CROATIA);
constexpr LANGID english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr LANGID hebrew = MAKELANGID(LANG_HEBREW, SUBLANG_DEFAULT);
constexpr LANGID portuguese = MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE);
constexpr LANGID portugueseBrazil = MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN);
constexpr LANGID serbian = MAKELANGID(LANG_SERBIAN, SUBLANG_SERBIAN_LATIN);
constexpr LANGID spanish = MAKELANGID(LANG_SPANISH, SUBLANG_NEUTRAL);

struct LanguageEntry {
    LPCWSTR languageName;
    LANGID langId;
};

// Ukrainian has a string table but no row here, so it is never selected.
constexpr auto g_languageTable = std::to_array<LanguageEntry>({
    {L"Arabic", arabic},
    {L"Chinese (Simplified)", chineseSimplified},
    {L"Chinese (Traditional)", chineseTraditional},
    {L"Czech", MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT)},
    {L"Danish", MAKELANGID(LANG_DANISH, SUBLANG_DEFAULT)},
    {L"Dutch", MAKELANGID(LANG_DUTCH, SUBLANG_DEFAULT)},
    {L"English", english},
    {L"Finnish", MAKELANGID(LANG_FINNISH, SUBLANG_DEFAULT)},
    {L"French", MAKELANGID(LANG_FRENCH, SUBLANG_DEFAULT)},
    {L"German", MAKELANGID(LANG_GERMAN, SUBLANG_DEFAULT)},
    {L"Greek", MAKELANGID(LANG_GREEK, SUBLANG_DEFAULT)},
    {L"Hebrew", hebrew},
    {L"Hungarian", MAKELANGID(LANG_HUNGARIAN, SUBLANG_DEFAULT)},
    {L"Italian", MAKELANGID(LANG_ITALIAN, SUBLANG_DEFAULT)},
    {L"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)},
    {L"Korean", MAKELANGID(LANG_KOREAN, SUBLANG_DEFAULT)},
    {L"Lithuanian", MAKELANGID(LANG_LITHUANIAN, SUBLANG_DEFAULT)},
    {L"Norwegian", MAKELANGID(LANG_NORWEGIAN, SUBLANG_NEUTRAL)},
    {L"Polish", MAKELANGID(LANG_POLISH, SUBLANG_DEFAULT)},
    {L"Portuguese", portuguese},
    {L"Portuguese(Brazil)", portugueseBrazil},
    {L"Russian", MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT)},
    {L"Slovak", MAKELANGID(LANG_SLOVAK, SUBLANG_DEFAULT)},
    {L"Slovenian", MAKELANGID(LANG_SLOVENIAN, SUBLANG_DEFAULT)},
    {L"Spanish", spanish},
    {L"Swedish", MAKELANGID(LANG_SWEDISH, SUBLANG_DEFAULT)},
    {L"Thai", MAKELANGID(LANG_THAI, SUBLANG_DEFAULT)},
    {L"Turkish", MAKELANGID(LANG_TURKISH, SUBLANG_DEFAULT)},
    {L"Croatian", croatian},
    {L"Romanian", MAKELANGID(LANG_ROMANIAN, SUBLANG_DEFAULT)},
    {L"Serbian", serbian},
});

// Croatian, Bosnian and Serbian share one primary language. MinGW has no names for most of these.
bool IsSerbian(LANGID lang) noexcept {
    constexpr auto serbianLanguages = std::to_array<LANGID>({
        0x081A, 0x0C1A, // Serbia and Montenegro: Latin, Cyrillic
        0x181A, 0x1C1A, // Bosnia and Herzegovina
        0x241A, 0x281A, // Serbia
        0x2C1A, 0x301A, // Montenegro
        0x701A, 0x6C1A, // no region
        0x7C1A,         // neither region nor script
    });
    return std::ranges::find(serbianLanguages, lang) != serbianLanguages.end();
}

LANGID FirstRowOf(WORD primaryLanguage) noexcept {
    const auto* row = std::ranges::find_if(g_languageTable, [&](const LanguageEntry& entry) {
        return PRIMARYLANGID(entry.langId) == primaryLanguage;
    });
    return row != g_languageTable.end() ? row->langId : english;
}

} // namespace

CLanguageMgr::CLanguageMgr() noexcept {
    Init(0);
}

BOOL CLanguageMgr::Init(int flag) noexcept {
    m_fallbackLangId = english;
    m_uiLangId = MapLanguage(GetUserDefaultUILanguage(), flag);
    m_currentLangId = m_uiLangId;
    return TRUE;
}

LANGID CLanguageMgr::MapLanguage(LANGID lang, int flag) noexcept {
    switch (PRIMARYLANGID(lang)) {
    case LANG_CHINESE:
        return lang == chineseSimplified ? chineseSimplified : chineseTraditional;
    case LANG_PORTUGUESE:
        return lang == portugueseBrazil ? portugueseBrazil : portuguese;
    case LANG_CROATIAN:
        return IsSerbian(lang) ? serbian : croatian;
    case LANG_CATALAN:
    case LANG_BASQUE:
    case LANG_GALICIAN:
        return flag == preferSpanishInSpain ? spanish : english;
    default:
        return FirstRowOf(PRIMARYLANGID(lang));
    }
}

int CLanguageMgr::GetLanguageCount() noexcept {
    return static_cast<int>(g_languageTable.size());
}

BOOL CLanguageMgr::IsRightToLeft() const noexcept {
    return m_currentLangId == arabic || m_currentLangId == hebrew;
}

void CLanguageMgr::GetString(std::wstring& text, UINT id) const {
    text.clear();
    if (!LoadStringInLanguage(GetModuleInstance(), text, id, m_currentLangId)) {
        LoadStringInLanguage(GetModuleInstance(), text, id, english);
    }
}

void CLanguageMgr::SetWindowTextFromId(HWND window, UINT id) const {
    std::wstring text;
    GetString(text, id);
    if (window) {
        SetWindowTextW(window, text.c_str());
    }
}

bool LoadLocalizedString(HINSTANCE module, std::wstring& text, UINT id,
                         const CLanguageMgr* languageMgr) {
    if (LoadStringInLanguage(module, text, id, languageMgr->CurrentLanguage()) ||
        LoadStringInLanguage(module, text, id, languageMgr->FallbackLanguage())) {
        return true;
    }
    text = L"N/A";
    return false;
}
