// The list of presets: check boxes that behave like radio buttons, except that all may be off.

#include "page/controls.h"
#include "page/page.h"
#include "page/settings.h"
#include "page/state.h"
#include "platform/critical_section.h"
#include "platform/instance.h"
#include "resources/resource.h"

#include <commctrl.h>
#include <versionhelpers.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace {

// A row may also have no box at all, and is then neither.
enum class CheckState : UINT {
    Unchecked = INDEXTOSTATEIMAGEMASK(1),
    Checked = INDEXTOSTATEIMAGEMASK(2),
};

CheckState GetCheckState(HWND list, int row) noexcept {
    return static_cast<CheckState>(ListView_GetItemState(list, row, LVIS_STATEIMAGEMASK));
}

// The list reports a real change at once, so OnPresetItemChanged runs before this returns.
void SetCheckState(HWND list, int row, CheckState state) noexcept {
    LVITEMW item{};
    item.state = static_cast<UINT>(state);
    item.stateMask = LVIS_STATEIMAGEMASK;
    SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

// The registry may hold any number as the position.
int RowOf(const IndexList& literalToRow, int position) noexcept {
    return position >= 0 && position < std::ssize(literalToRow) ? literalToRow[position] : noRow;
}

bool IsHidden(const IndexList& hiddenPositions, int position) noexcept {
    return IsWindowsVersionOrGreater(10, 0, 0) && ContainsIndex(hiddenPositions, position);
}

HWND CreateEmptyList(HWND dialog) noexcept {
    const HWND list = CreateControl(g_hInstance, dialog, presetListLayout);
    ListView_SetExtendedListViewStyle(list, presetListExtendedStyle);

    wchar_t heading[] = L"Preset"; // never shown, so not translated
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.cx = presetColumnWidth;
    column.pszText = heading;
    ListView_InsertColumn(list, 0, &column);
    return list;
}

void InsertRow(HWND list, int row, std::wstring& text) noexcept {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = text.data();
    ListView_InsertItem(list, &item);
}

void ChangePreset(int position) noexcept {
    g_presetIndex = position;
    StorePresetIndex(position);
}

// Finds the first row that disagrees with the current preset, and settles that one difference.
// Unchecking a row re-enters here, so a switch of presets is stored twice, the last time for good.
void FollowCheckMarks(HWND list) noexcept {
    // A tab that was opened later may have replaced the maps with shorter ones.
    const int rows = std::min(ListView_GetItemCount(list), static_cast<int>(g_rowToLiteral.size()));
    for (int row = 0; row < rows; ++row) {
        const CheckState state = GetCheckState(list, row);
        const int position = g_rowToLiteral[row];

        if (state == CheckState::Checked && position == noPosition) {
            SetCheckState(list, row, CheckState::Unchecked);
            return;
        }
        if (state == CheckState::Checked && position != g_presetIndex) {
            if (const int previous = RowOf(g_literalToRow, g_presetIndex); previous != noRow) {
                SetCheckState(list, previous, CheckState::Unchecked);
            }
            ChangePreset(position);
            return;
        }
        if (state == CheckState::Unchecked && position == g_presetIndex && position != noPosition) {
            ChangePreset(noPosition);
            return;
        }
    }
}

} // namespace

void CTavexZelPropPage::BuildPresetList(HWND dialog, const CLanguageMgr* languageMgr,
                                        const IndexList& hiddenPositions, IndexList& rowToLiteral,
                                        IndexList& literalToRow, const IndexList& stringIds) {
    const HWND list = CreateEmptyList(dialog);

    // Built aside, so that running out of memory leaves another open tab its maps.
    IndexList positions;
    IndexList rows;
    for (int position = 0; position < std::ssize(stringIds); ++position) {
        if (IsHidden(hiddenPositions, position)) {
            rows.push_back(noRow);
            continue;
        }
        std::wstring text;
        const bool known = LoadLocalizedString(g_hInstance, text, stringIds[position], languageMgr);
        const auto row = static_cast<int>(positions.size());
        InsertRow(list, row, text);
        rows.push_back(row);
        positions.push_back(known ? position : noPosition);
    }
    rowToLiteral = std::move(positions);
    literalToRow = std::move(rows);

    if (const int row = RowOf(literalToRow, g_presetIndex); row != noRow) {
        SetCheckState(list, row, CheckState::Checked);
    }
    SetFocus(dialog);
}

// Runs for every change of the list, of its selection and focus too.
int CTavexZelPropPage::OnPresetItemChanged(HWND dialog) {
    const ScopedLock lock(g_pageLock);
    if (g_pageReady) {
        FollowCheckMarks(GetDlgItem(dialog, IDC_PRESET_LIST));
    }
    return TRUE;
}
