#pragma once

#include "platform/com_ptr.h"
#include "platform/device_topology.h"
#include "platform/scoped.h"

#include <atomic>

// Where a widget's window goes in its parent. The owner gives the position, the widget the size.
struct WidgetLayout {
    int x;
    int y;
    int width;
    int height;
};

// Ties one control interface of a topology part to a window, and follows the changes that other
// clients make to it. The owner allocates and deletes a widget; its reference count is a pretence.
//
// OnNotify runs on a thread of the platform's choosing. Everything else is for the owner's thread:
// the one that calls Create also deletes the widget, but never while one of its operations is
// running there, a Refresh that a notification has asked for included.
class CUIWidget : public IControlChangeNotify, NonCopyable {
public:
    CUIWidget(IPart* part, REFIID iidControl) noexcept;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) noexcept override;
    STDMETHODIMP_(ULONG) AddRef() noexcept override { return 0; }
    STDMETHODIMP_(ULONG) Release() noexcept override { return 0; }
    STDMETHODIMP OnNotify(DWORD senderProcessId, LPCGUID eventContext) noexcept override;

    virtual ~CUIWidget();

    // E_POINTER without a part. A widget gets one try: any later call gives E_UNEXPECTED.
    virtual HRESULT Create(HWND parent, WidgetLayout* layout, const UINT* id);

    // Shows the device's value. On any thread but the owner's it only asks the owner's to do so,
    // and must not wait: the owner may be inside the part, waiting for this very notification.
    virtual HRESULT Refresh() = 0;

    virtual BOOL OwnsControl(UINT /*id*/) { return FALSE; }
    virtual int GetReserved1() { return 0; }
    virtual int GetReserved2() { return 0; }

    // Marks the widget's own writes, so that it can ignore their echo. GUID_NULL before Create.
    virtual LPCGUID GetEventContext() { return &m_guidEventContext; }

    // Writes the window's value to the device.
    virtual HRESULT Apply() { return S_OK; }

protected:
    // Every class that implements Refresh calls this first in its destructor, while the object is
    // still whole. Once it returns, no notification is running, and the part has been told to send
    // no more.
    void StopNotifications() noexcept;

    HWND m_hwndParent = nullptr;
    const IID m_iidControl;
    const ComPtr<IPart> m_pPart;
    ComPtr<IUnknown> m_pControl;
    UniqueTaskString m_pszName;

private:
    BOOL m_bRegistered = FALSE;
    GUID m_guidEventContext{}; // OnNotify reads it, so Create sets it before it registers
    bool m_bCreateCalled = false;
    std::atomic<bool> m_bStopping = false;
    std::atomic<int> m_notificationsInFlight = 0;
};
