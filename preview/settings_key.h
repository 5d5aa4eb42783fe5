// The settings key as a driver package knows it. It is spelled out here a second time on purpose:
// if the DLL's names ever change, the preview and the tests notice.
#pragma once

#include <windows.h>

#include <optional>

inline constexpr LPCWSTR settingsKey = L"SOFTWARE\\Tavex\\TavexZelApoSettings";
inline constexpr LPCWSTR presetIndexValue = L"ApoPresetIndex";
inline constexpr LPCWSTR presetLiteralsValue = L"ApoPresetLiterals";
inline constexpr LPCWSTR hiddenIndexesValue = L"HiddenLiteralIndexesWin10";

inline std::optional<int> StoredPreset() {
    int position = 0;
    DWORD size = sizeof position;
    const LSTATUS status = RegGetValueW(HKEY_LOCAL_MACHINE, settingsKey, presetIndexValue,
                                        RRF_RT_REG_DWORD, nullptr, &position, &size);
    return status == ERROR_SUCCESS ? std::optional(position) : std::nullopt;
}
