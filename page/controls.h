#pragma once

#include "resources/resource.h"

#include <windows.h>

#include <commctrl.h>

// One of the tab's controls. Its place is in pixels, whatever the font and the screen.
struct ControlLayout {
    int id;
    LPCWSTR windowClass;
    DWORD style;
    POINT position;
    SIZE size;
};

inline constexpr ControlLayout descriptionLayout{
    IDC_PAGE_DESCRIPTION, L"STATIC", WS_TABSTOP | SS_LEFT, {10, 10}, {350, 15}};
inline constexpr ControlLayout checkBoxLayout{
    IDC_DISABLE_ALL_EFFECTS, L"BUTTON", BS_AUTOCHECKBOX, {10, 48}, {350, 25}};
inline constexpr ControlLayout presetListLayout{IDC_PRESET_LIST,
                                                WC_LISTVIEWW,
                                                WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER,
                                                {10, 80},
                                                {401, 100}};
inline constexpr ControlLayout logoLayout{IDC_LOGO, L"STATIC", SS_BITMAP, {355, 377}, {58, 38}};

inline constexpr DWORD presetListExtendedStyle =
    LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_UNDERLINEHOT;
inline constexpr int presetColumnWidth = 380;

// Nobody tests the result: if it is NULL, the messages meant for the control reach no window.
inline HWND CreateControl(HINSTANCE module, HWND dialog, const ControlLayout& layout,
                          LPCWSTR text = nullptr) noexcept {
    return CreateWindowExW(0, layout.windowClass, text, WS_CHILD | WS_VISIBLE | layout.style,
                           layout.position.x, layout.position.y, layout.size.cx, layout.size.cy,
                           dialog, reinterpret_cast<HMENU>(INT_PTR{layout.id}), module, nullptr);
}
