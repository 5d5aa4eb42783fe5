#pragma once

#include "preview/host.h"
#include "tests/support/loaded_dll.h"

#include <string>

// The DLL's tab, open in a real property sheet, and what a user can see and do there.
class Tab {
public:
    // The host lets go of its page object at once, as it may. Throws CAtlException on failure.
    explicit Tab(const LoadedDll& dll, IPropertyStore* store = nullptr);

    [[nodiscard]] HWND Dialog() const { return m_dialog; }
    [[nodiscard]] HWND List() const { return GetDlgItem(m_dialog, 229); }
    [[nodiscard]] HWND Description() const { return GetDlgItem(m_dialog, 300); }
    [[nodiscard]] HWND CheckBox() const { return GetDlgItem(m_dialog, 5000); }
    [[nodiscard]] HWND Logo() const { return GetDlgItem(m_dialog, 10000); }
    [[nodiscard]] bool IsEmpty() const { return GetWindow(m_dialog, GW_CHILD) == nullptr; }
    [[nodiscard]] std::string Title() const;

    // The list at a glance, with checked rows in brackets: "Disable|[Recording]".
    [[nodiscard]] std::string Rows() const;
    [[nodiscard]] int RowCount() const;

    void Toggle(int row) const;
    void Select(int row) const;
    void ClickCheckBox() const;

    void Apply() const;
    void Ok() { CloseWith(PSBTN_OK); }
    void Cancel() { CloseWith(PSBTN_CANCEL); }

private:
    void CloseWith(int button);

    EndpointSheet m_sheet;
    HWND m_dialog = nullptr;
};
