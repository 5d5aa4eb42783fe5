// Builds the tab when the user first opens it.

#include "page/controls.h"
#include "page/page.h"
#include "page/settings.h"
#include "page/state.h"
#include "platform/instance.h"
#include "platform/scoped.h"
#include "resources/resource.h"

#include <string>
#include <utility>

namespace {

void CreateDescriptionAndCheckBox(HWND dialog, const CLanguageMgr* languageMgr) {
    std::wstring description;
    std::wstring caption;
    LoadLocalizedString(g_hInstance, description, IDS_PAGE_DESCRIPTION, languageMgr);
    LoadLocalizedString(g_hInstance, caption, IDS_DISABLE_ALL_EFFECTS, languageMgr);

    const HWND text = CreateControl(g_hInstance, dialog, descriptionLayout);
    SetWindowTextW(text, description.c_str());
    const HWND checkBox = CreateControl(g_hInstance, dialog, checkBoxLayout, caption.c_str());

    const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageW(text, WM_SETFONT, font, FALSE);
    SendMessageW(checkBox, WM_SETFONT, font, FALSE);
}

// The caller keeps the bitmap for as long as the control shows it.
UniqueBitmap ShowLogoBitmap(HINSTANCE module, HWND parent) noexcept {
    UniqueBitmap bitmap(LoadBitmapW(module, MAKEINTRESOURCEW(IDB_LOGO)));
    if (!bitmap) {
        MessageBoxW(nullptr, L"LoadImage Failed", L"Error", MB_OK);
    }
    SendMessageW(CreateControl(module, parent, logoLayout), STM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(bitmap.get()));
    return bitmap;
}

} // namespace

// Always FALSE, which asks the dialog manager to leave the focus alone.
int CTavexZelPropPage::OnInitDialog(HWND dialog) {
    // The list reports our own changes while we fill it; they must not count as the user's.
    g_pageReady = FALSE;
    const ScopeExit markReady([] { g_pageReady = TRUE; });

    m_hDlg = dialog;
    g_pageLock.Initialize();
    if (FAILED(CoCreateInstance(CLSID_MMDeviceEnumerator, nullptr, CLSCTX_ALL,
                                IID_PPV_ARGS(&m_pEnumerator)))) {
        return FALSE;
    }

    Settings settings;
    m_bSettingsRead = ReadSettings(settings);
    if (m_bSettingsRead) {
        g_presetIndex = settings.presetIndex;
        g_presetIndexAtOpen = settings.presetIndex;
    }

    CreateDescriptionAndCheckBox(dialog, m_pLanguageMgr.get());

    IndexList hiddenPositions;
    IndexList stringIds;
    ParseIndexList(hiddenPositions, settings.hiddenIndexes.data());
    ParsePresetLiterals(stringIds, settings.presetLiterals.data());
    BuildPresetList(dialog, m_pLanguageMgr.get(), hiddenPositions, g_rowToLiteral, g_literalToRow,
                    stringIds);

    // A message box runs the host's messages, which may destroy the dialog and this object with it.
    UniqueBitmap logo = ShowLogoBitmap(g_hInstance, dialog);
    if (IsWindow(dialog)) {
        m_logo = std::move(logo);
        RefreshDisableEffects();
    }
    return FALSE;
}
