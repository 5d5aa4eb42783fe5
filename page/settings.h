// The settings key, which the driver package creates and the page only reads and updates.
#pragma once

#include "page/state.h"

#include <array>
#include <string_view>

// As it stands before ReadSettings, each field says that its value is missing.
struct Settings {
    using Text = std::array<wchar_t, 1024>; // always holds a terminator

    int presetIndex = noPosition;
    Text hiddenIndexes{};
    Text presetLiterals{};
};

// False if the key cannot be opened. A value that does not fit its field counts as missing.
[[nodiscard]] bool ReadSettings(Settings& settings) noexcept;

void StorePresetIndex(int position) noexcept;

// Appends the numbers of a text such as "1;3", skipping any token that is not one.
void ParseIndexList(IndexList& list, std::wstring_view text);

[[nodiscard]] bool ContainsIndex(const IndexList& list, int value) noexcept;
