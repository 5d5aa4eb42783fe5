// The Sound control panel's side of an effects page: enough of it to show and to test ours.
#pragma once

#include "platform/com_ptr.h"
#include "platform/scoped.h"

#include <propsys.h>
#include <prsht.h>
#include <shobjidl.h>

#include <string>
#include <vector>

// Both throw CAtlException on failure.
[[nodiscard]] std::wstring GetDefaultEndpointId();
[[nodiscard]] ComPtr<IPropertyStore> CreateMemoryStore();

// An endpoint's Properties dialog. It is modeless, so its owner decides when messages are pumped.
class EndpointSheet : NonCopyable {
public:
    explicit EndpointSheet(std::wstring endpointId = {}) : m_endpointId(std::move(endpointId)) {}
    ~EndpointSheet() { Close(); }

    // Initialises the extension and asks it for its pages.
    HRESULT AddPagesOf(IUnknown* extension, IPropertyStore* store);
    void AddPage(HPROPSHEETPAGE page) { m_pages.push_back(page); }

    // Shows the sheet at its first page, or throws CAtlException.
    void Open();

    // Pumps messages until the user has pressed OK or Cancel.
    void WaitForUser() const;

    // Destroys the sheet and its pages, whether or not they were ever shown.
    void Close() noexcept;

    [[nodiscard]] HWND Window() const noexcept { return m_window; }
    [[nodiscard]] HWND CurrentPage() const noexcept {
        return PropSheet_GetCurrentPageHwnd(m_window);
    }

private:
    std::wstring m_endpointId;
    std::vector<HPROPSHEETPAGE> m_pages; // until Open hands them to the sheet
    HWND m_window = nullptr;
};
