/*
 * Opens a property sheet with the DLL's page on it and works its controls through window messages.
 * The constructor adds the page with the given store, opens the sheet and keeps the page's window
 * for later calls. CloseWith comes last, as it takes that window away.
 */
#include "tests/support/tab.h"

#include "platform/result.h"
#include "tests/support/test.h"

#include <commctrl.h>

#include <array>

Tab::Tab(const LoadedDll& dll, IPropertyStore* store) {
    ThrowIfFailed(m_sheet.AddPagesOf(dll.CreatePageObject().Get(), store));
    m_sheet.Open();
    m_dialog = m_sheet.CurrentPage();
    REQUIRE(m_dialog != nullptr);
}

std::string Tab::Title() const {
    std::array<wchar_t, 128> text{};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    item.cchTextMax = text.size();
    TabCtrl_GetItem(PropSheet_GetTabControl(m_sheet.Window()), 0, &item);
    return ToUtf8(text.data());
}

// A ticked row "A" followed by an unticked row "B" gives "[A]|B".
std::string Tab::Rows() const {
    std::string rows;
    for (int row = 0; row < RowCount(); ++row) {
        std::array<wchar_t, 128> text{};
        ListView_GetItemText(List(), row, 0, text.data(), text.size());
        rows += row > 0 ? "|" : "";
        rows += ListView_GetCheckState(List(), row) == 1 ? '[' + ToUtf8(text.data()) + ']'
                                                         : ToUtf8(text.data());
    }
    return rows;
}

int Tab::RowCount() const {
    return ListView_GetItemCount(List());
}

void Tab::Toggle(int row) const {
    // Compared with 1 because a row without a check box yields -1, which would otherwise pass for
    // ticked.
    const bool check = ListView_GetCheckState(List(), row) != 1;
    ListView_SetCheckState(List(), row, check);
}

void Tab::Select(int row) const {
    ListView_SetItemState(List(), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void Tab::ClickCheckBox() const {
    SendMessageW(CheckBox(), BM_CLICK, 0, 0);
}

void Tab::Apply() const {
    // The page never enables the button itself; another page of the sheet would.
    const HWND applyButton = GetDlgItem(m_sheet.Window(), 0x3021);
    REQUIRE(applyButton != nullptr);
    CHECK_FALSE(IsWindowEnabled(applyButton));
    // Marks the page as changed, which makes the sheet enable its Apply button.
    PropSheet_Changed(m_sheet.Window(), m_dialog);
    // The result is true only if the pages accepted the changes.
    CHECK(PropSheet_Apply(m_sheet.Window()));
}

void Tab::CloseWith(int button) {
    SendMessageW(m_sheet.Window(), PSM_PRESSBUTTON, button, 0);
    // Pressing the button must have ended the page before the sheet itself is closed.
    CHECK(m_sheet.CurrentPage() == nullptr);
    m_sheet.Close();
}
