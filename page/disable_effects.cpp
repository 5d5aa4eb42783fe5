// Binds the "Disable all sound effects" check box to the endpoint's property store.

#include "page/page.h"
#include "page/state.h"
#include "platform/critical_section.h"
#include "platform/scoped.h"
#include "resources/resource.h"

HRESULT CTavexZelPropPage::GetDisableSysFx() {
    if (!m_pParams || !m_pParams->pFxProperties) {
        return E_POINTER;
    }
    ScopedPropVariant value;
    const HRESULT hr = m_pParams->pFxProperties->GetValue(PKEY_AudioEndpoint_Disable_SysFx, &value);
    if (SUCCEEDED(hr) && value.vt == VT_UI4) {
        m_bDisableSysFx = value.ulVal != 0;
    }
    return hr;
}

// The store is the host's, and so is the decision to commit it.
HRESULT CTavexZelPropPage::SetDisableSysFx() const {
    if (!m_pParams || !m_pParams->pFxProperties) {
        return E_POINTER;
    }
    PROPVARIANT value{};
    value.vt = VT_UI4;
    value.ulVal = m_bDisableSysFx;
    return m_pParams->pFxProperties->SetValue(PKEY_AudioEndpoint_Disable_SysFx, value);
}

void CTavexZelPropPage::EnablePresetList(HWND dialog) const {
    EnableWindow(GetDlgItem(dialog, IDC_PRESET_LIST), !m_bDisableSysFx);
}

int CTavexZelPropPage::RefreshDisableEffects() {
    const ScopedLock lock(g_pageLock);
    if (SUCCEEDED(GetDisableSysFx())) {
        CheckDlgButton(m_hDlg, IDC_DISABLE_ALL_EFFECTS,
                       m_bDisableSysFx ? BST_CHECKED : BST_UNCHECKED);
        EnablePresetList(m_hDlg);
    }
    return TRUE;
}

int CTavexZelPropPage::OnDisableEffectsClicked(HWND dialog) {
    const ScopedLock lock(g_pageLock);
    m_bDisableSysFx = IsDlgButtonChecked(dialog, IDC_DISABLE_ALL_EFFECTS) == BST_CHECKED;
    if (SUCCEEDED(SetDisableSysFx())) {
        EnablePresetList(dialog);
    }
    return FALSE;
}

STDMETHODIMP CTavexZelPropPage::OnPropertyValueChanged(LPCWSTR, PROPERTYKEY) noexcept {
    RefreshDisableEffects();
    return S_OK;
}
