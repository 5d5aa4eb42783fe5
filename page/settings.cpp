#include "page/settings.h"

#include "page/page.h"
#include "platform/registry_key.h"
#include "resources/resource.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <limits>
#include <optional>
#include <span>

namespace {

constexpr LPCWSTR g_settingsKeyPath = L"SOFTWARE\\Tavex\\TavexZelApoSettings";
constexpr LPCWSTR g_presetIndexValueName = L"ApoPresetIndex";
constexpr LPCWSTR g_presetLiteralsValueName = L"ApoPresetLiterals";
constexpr LPCWSTR g_hiddenIndexesValueName = L"HiddenLiteralIndexesWin10";

struct PresetLiteral {
    std::wstring_view name;
    int stringId;
};

// Only a dictionary: the settings key says which presets are offered, and in which order.
constexpr auto g_presetLiterals = std::to_array<PresetLiteral>({
    {L"Disabled", IDS_PRESET_DISABLE},
    {L"PersonalCall", IDS_PRESET_PERSONAL_CALL},
    {L"ConferenceCall", IDS_PRESET_CONFERENCE_CALL},
    {L"VoiceRecognition", IDS_PRESET_VOICE_RECOGNITION},
    {L"Recording", IDS_PRESET_RECORDING},
});

RegistryKey OpenSettingsKey(REGSAM access) noexcept {
    return RegistryKey::Open(HKEY_LOCAL_MACHINE, g_settingsKeyPath, access);
}

// The type is not checked, and shorter data replaces only the low bytes.
int ReadPosition(const RegistryKey& key, LPCWSTR name) noexcept {
    int position = noPosition;
    return key.Read(name, std::as_writable_bytes(std::span(&position, 1))) ? position : noPosition;
}

Settings::Text ReadText(const RegistryKey& key, LPCWSTR name) noexcept {
    Settings::Text text{};
    const bool whole = key.Read(name, std::as_writable_bytes(std::span(text))) &&
                       std::ranges::find(text, L'\0') != text.end();
    return whole ? text : Settings::Text{};
}

// Removes the first token from `text`, with its separator. Nothing is trimmed.
std::wstring_view TakeToken(std::wstring_view& text) {
    const std::wstring_view token = text.substr(0, text.find(L';'));
    text.remove_prefix(std::min(token.size() + 1, text.size()));
    return token;
}

// Skips leading white space, and ignores whatever follows the digits.
std::optional<int> ParseNumber(std::wstring_view token) {
    while (!token.empty() && std::iswspace(token.front())) {
        token.remove_prefix(1);
    }
    const bool negative = token.starts_with(L'-');
    if (negative || token.starts_with(L'+')) {
        token.remove_prefix(1);
    }

    const std::wstring_view digits = token.substr(0, token.find_first_not_of(L"0123456789"));
    if (digits.empty()) {
        return std::nullopt;
    }
    std::int64_t number = 0;
    for (const wchar_t digit : digits) {
        number = number * 10 + (negative ? L'0' - digit : digit - L'0');
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<int>(number);
}

} // namespace

bool ReadSettings(Settings& settings) noexcept {
    const RegistryKey key = OpenSettingsKey(KEY_QUERY_VALUE);
    if (!key) {
        return false;
    }
    settings.presetIndex = ReadPosition(key, g_presetIndexValueName);
    settings.hiddenIndexes = ReadText(key, g_hiddenIndexesValueName);
    settings.presetLiterals = ReadText(key, g_presetLiteralsValueName);
    return true;
}

void StorePresetIndex(int position) noexcept {
    // The driver package owns the key; without it, or the right to write it, the choice is dropped.
    if (const RegistryKey key = OpenSettingsKey(KEY_SET_VALUE)) {
        key.SetNumber(g_presetIndexValueName, position);
    }
}

void ParseIndexList(IndexList& list, std::wstring_view text) {
    while (!text.empty()) {
        if (const std::optional<int> number = ParseNumber(TakeToken(text))) {
            list.push_back(*number);
        }
    }
}

bool ContainsIndex(const IndexList& list, int value) noexcept {
    return std::ranges::find(list, value) != list.end();
}

void CTavexZelPropPage::ParsePresetLiterals(IndexList& list, LPCWSTR text) {
    for (std::wstring_view rest = text; !rest.empty();) {
        const auto* literal =
            std::ranges::find(g_presetLiterals, TakeToken(rest), &PresetLiteral::name);
        list.push_back(literal != g_presetLiterals.end() ? literal->stringId : noStringId);
    }
}

int CTavexZelPropPage::OnReset(HWND /*dialog*/) const {
    // If this dialog never read the key, both positions are an earlier dialog's, and writing one
    // back would undo a choice that the user has since confirmed.
    if (m_bSettingsRead && g_presetIndexAtOpen != g_presetIndex) {
        StorePresetIndex(g_presetIndexAtOpen);
    }
    return TRUE;
}
