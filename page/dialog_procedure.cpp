// Owns the per-dialog page object, and routes the dialog's messages to it.

#include "page/page.h"
#include "page/parameter_block.h"
#include "page/state.h"
#include "platform/com_object.h"
#include "resources/resource.h"

#include <commctrl.h>

#include <memory>
#include <tuple>
#include <utility>

namespace {

using PageObject = CComObject<CTavexZelPropPage>;

PageObject* GetPageObject(HWND dialog) noexcept {
    return reinterpret_cast<PageObject*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
}

void SetPageObject(HWND dialog, PageObject* page) noexcept {
    SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(page));
}

void DeletePageObject(HWND dialog) noexcept {
    const std::unique_ptr<PageObject> page(GetPageObject(dialog));
    SetPageObject(dialog, nullptr);
}

void DestroyControls(HWND dialog) noexcept {
    for (HWND control = GetWindow(dialog, GW_CHILD); control;) {
        DestroyWindow(std::exchange(control, GetWindow(control, GW_HWNDNEXT)));
    }
}

int OpenPage(HWND dialog, const PROPSHEETPAGEW& description) {
    const std::pair presetsOfOtherTabs(g_presetIndex, g_presetIndexAtOpen);
    auto* page = new PageObject;
    SetPageObject(dialog, page);
    try {
        page->AdoptParameters(std::move(*reinterpret_cast<CParameterBlock*>(description.lParam)));
        return page->OnInitDialog(dialog);
    } catch (...) {
        // Half a tab would show settings that are not the user's, and then store them.
        DestroyControls(dialog);
        DeletePageObject(dialog);
        std::tie(g_presetIndex, g_presetIndexAtOpen) = presetsOfOtherTabs;
        throw;
    }
}

int RouteNotification(HWND dialog, PageObject* page, WORD controlId, UINT code) {
    if (controlId == IDC_PRESET_LIST && code == LVN_ITEMCHANGED) {
        return CTavexZelPropPage::OnPresetItemChanged(dialog);
    }
    if (page && code == PSN_APPLY) {
        return CTavexZelPropPage::OnApply(dialog);
    }
    if (page && code == PSN_RESET) {
        return page->OnReset(dialog);
    }
    return FALSE;
}

int RouteMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    PageObject* page = GetPageObject(dialog);
    switch (message) {
    case WM_INITDIALOG:
        return OpenPage(dialog, *reinterpret_cast<const PROPSHEETPAGEW*>(lParam));
    case WM_COMMAND:
        return page && LOWORD(wParam) == IDC_DISABLE_ALL_EFFECTS
                   ? page->OnDisableEffectsClicked(dialog)
                   : FALSE;
    case WM_NOTIFY:
        return RouteNotification(dialog, page, LOWORD(wParam),
                                 reinterpret_cast<const NMHDR*>(lParam)->code);
    case WM_DESTROY:
        DeletePageObject(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

INT_PTR CALLBACK PropPageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    try {
        return RouteMessage(dialog, message, wParam, lParam);
    } catch (...) {
        return FALSE;
    }
}

// Every change was stored when the user made it.
int CTavexZelPropPage::OnApply(HWND /*dialog*/) {
    return TRUE;
}
