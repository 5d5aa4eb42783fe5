#include "topology/ui_widget.h"

#include <rpc.h>

#include <utility>

CUIWidget::CUIWidget(IPart* part, REFIID iidControl) noexcept
    : m_iidControl(iidControl), m_pPart(part) {}

CUIWidget::~CUIWidget() {
    StopNotifications();
}

STDMETHODIMP CUIWidget::QueryInterface(REFIID /*iid*/, void** object) noexcept {
    if (!object) {
        return E_POINTER;
    }
    *object = nullptr;
    return E_NOTIMPL;
}

HRESULT CUIWidget::Create(HWND parent, WidgetLayout* /*layout*/, const UINT* /*id*/) {
    if (!m_pPart) {
        return E_POINTER;
    }
    if (std::exchange(m_bCreateCalled, true)) {
        return E_UNEXPECTED;
    }
    m_hwndParent = parent;

    if (const RPC_STATUS status = UuidCreate(&m_guidEventContext); status != RPC_S_OK) {
        return HRESULT_FROM_WIN32(status);
    }
    if (const HRESULT hr = m_pPart->Activate(CLSCTX_INPROC_SERVER, m_iidControl, &m_pControl);
        FAILED(hr)) {
        return hr;
    }
    if (const HRESULT hr = m_pPart->RegisterControlChangeCallback(m_iidControl, this); FAILED(hr)) {
        return hr;
    }
    m_bRegistered = TRUE;

    LPWSTR name = nullptr;
    const HRESULT hr = m_pPart->GetName(&name);
    if (SUCCEEDED(hr)) {
        m_pszName.reset(name);
    }
    return hr;
}

STDMETHODIMP CUIWidget::OnNotify(DWORD /*senderProcessId*/, LPCGUID eventContext) noexcept {
    // We count ourselves in before we look, and StopNotifications raises its flag before it looks,
    // so at least one of us sees the other.
    ++m_notificationsInFlight;
    if (!m_bStopping && (!eventContext || *eventContext != m_guidEventContext)) {
        Refresh();
    }
    --m_notificationsInFlight;
    return S_OK;
}

void CUIWidget::StopNotifications() noexcept {
    if (!std::exchange(m_bRegistered, FALSE)) {
        return;
    }
    m_bStopping = true;
    m_pPart->UnregisterControlChangeCallback(this);

    // The part need not have waited for a running notification. We poll, because one that signalled
    // us would touch the widget after letting it go.
    while (m_notificationsInFlight != 0) {
        Sleep(1);
    }
}
