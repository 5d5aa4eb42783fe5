#pragma once

#include <windows.h>

#include <string>

// Chooses the string table that comes closest to the user's UI language.
class CLanguageMgr {
public:
    // With this flag, speakers of Catalan, Basque and Galician get Spanish instead of English.
    static constexpr int preferSpanishInSpain = 1;

    CLanguageMgr() noexcept;
    virtual ~CLanguageMgr() = default;

    // Reads the user's UI language anew. Always TRUE.
    BOOL Init(int flag) noexcept;

    // The supported language for `lang`; English if there is none.
    [[nodiscard]] static LANGID MapLanguage(LANGID lang, int flag) noexcept;
    [[nodiscard]] static int GetLanguageCount() noexcept;

    [[nodiscard]] LANGID CurrentLanguage() const noexcept { return m_currentLangId; }
    [[nodiscard]] LANGID FallbackLanguage() const noexcept { return m_fallbackLangId; }
    [[nodiscard]] BOOL IsRightToLeft() const noexcept;

    // Both take the DLL's own string in the current language, else in English, else an empty text.
    void GetString(std::wstring& text, UINT id) const;
    void SetWindowTextFromId(HWND window, UINT id) const;

private:
    LANGID m_currentLangId = 0;
    LANGID m_uiLangId = 0;
    LANGID m_fallbackLangId = 0;
};

// Loads a string in the manager's language or else its fallback. If neither has it, `text` becomes
// "N/A" and the result is false.
bool LoadLocalizedString(HINSTANCE module, std::wstring& text, UINT id,
                         const CLanguageMgr* languageMgr);
