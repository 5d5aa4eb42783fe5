/*
 * Keeps a check box and the on/off value of an audio control in step. Refresh carries the device's
 * value to the box, and Apply carries the box's state to the device; both reach the device through
 * CallControl, which picks the interface by its IID. A Refresh on another thread only sends the
 * registered message to the box, whose subclass procedure then calls Refresh again on the window's
 * own thread.
 */
#include "topology/boolean_widget.h"

#include "platform/com_ptr.h"
#include "platform/result.h"

#include <commctrl.h>

namespace {

constexpr SIZE checkBoxSize{300, 20};

template <class Interface, class Call>
HRESULT CallAs(IUnknown* control, Call call) {
    ComPtr<Interface> typed;
    // S_FALSE counts as success, so after a read that found no interface Refresh shows the value
    // it already had.
    if (!control || FAILED(control->QueryInterface(IID_PPV_ARGS(&typed)))) {
        return S_FALSE;
    }
    return call(*typed.Get());
}

// Makes the call that suits the kind of control, and none for a kind that we do not know.
template <class SwitchCall, class PropertyCall>
HRESULT CallControl(IUnknown* control, REFIID kind, SwitchCall onSwitch, PropertyCall onProperty) {
    if (kind == IID_IAudioLoudness) {
        return CallAs<IAudioLoudness>(control, onSwitch);
    }
    if (kind == IID_IAudioAutoGainControl) {
        return CallAs<IAudioAutoGainControl>(control, onSwitch);
    }
    if (kind == IID_IDeviceSpecificProperty) {
        return CallAs<IDeviceSpecificProperty>(control, onProperty);
    }
    return S_OK;
}

} // namespace

CBooleanWidget::~CBooleanWidget() {
    // Notifications go first, because a running one still uses this object. Detaching then keeps a
    // box that lives on from calling into a deleted widget.
    StopNotifications();
    DetachCheckBox();
}

HRESULT CBooleanWidget::Create(HWND parent, WidgetLayout* layout, const UINT* id) {
    if (!layout || !id) {
        return E_POINTER;
    }
    // The base class fetches the name that becomes the label, and the control that Refresh reads,
    // so it must succeed before the window is made.
    if (const HRESULT hr = CUIWidget::Create(parent, layout, id); FAILED(hr)) {
        return hr;
    }

    layout->width = checkBoxSize.cx;
    layout->height = checkBoxSize.cy;

    // A window that refuses its own creation sets no error, and an older one must not stand in.
    SetLastError(ERROR_SUCCESS);
    const HWND checkBox = CreateWindowExW(
        0, L"Button", m_pszName.get(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
        layout->x, layout->y, layout->width, layout->height, m_hwndParent,
        reinterpret_cast<HMENU>(UINT_PTR{*id}), nullptr, nullptr);
    if (!checkBox) {
        return ResultFromLastError();
    }
    if (!m_refreshMessage ||
        !SetWindowSubclass(checkBox, CheckBoxProc, 0, reinterpret_cast<DWORD_PTR>(this))) {
        DestroyWindow(checkBox);
        return E_FAIL;
    }
    // Published only once the subclass is in place. Notifications can arrive as soon as the base
    // class has registered, and until this line they find null and do nothing.
    m_hwndCheckBox = checkBox;

    SendMessageW(checkBox, WM_SETFONT, SendMessageW(parent, WM_GETFONT, 0, 0), FALSE);
    return Refresh();
}

HRESULT CBooleanWidget::Refresh() {
    const HWND checkBox = m_hwndCheckBox;
    if (!checkBox) {
        return S_FALSE;
    }
    // A destroyed box has thread id 0, so it takes this branch too, and the failed send supplies
    // the error. For a live box SendNotifyMessageW returns without waiting for the other thread.
    if (GetWindowThreadProcessId(checkBox, nullptr) != GetCurrentThreadId()) {
        return SendNotifyMessageW(checkBox, m_refreshMessage, 0, 0) ? S_OK : ResultFromLastError();
    }

    // A COM call may answer messages, so a later Refresh or Apply can overtake us inside the read.
    const unsigned turn = ++m_turn;
    // Starts from the known value, so a call that reads nothing yet succeeds changes nothing.
    BOOL value = m_bValue;
    const HRESULT hr = ReadControl(value);
    // If this read began as turn 5 and an Apply made it 6 meanwhile, the value read is stale and
    // is dropped.
    if (SUCCEEDED(hr) && turn == m_turn) {
        m_bValue = value;
    }
    // Runs after a failed read as well, so the box falls back to the last known value and a click
    // not yet applied is undone.
    SendMessageW(checkBox, BM_SETCHECK, m_bValue, 0);
    return hr;
}

HRESULT CBooleanWidget::Apply() {
    const HWND checkBox = m_hwndCheckBox;
    if (!checkBox) {
        return S_FALSE;
    }
    // Raised before the write, so that a Refresh still inside its read cannot put the old device
    // value back over the user's choice.
    ++m_turn;
    m_bValue = static_cast<BOOL>(SendMessageW(checkBox, BM_GETCHECK, 0, 0));
    return WriteControl(m_bValue);
}

BOOL CBooleanWidget::OwnsControl(UINT id) {
    const HWND checkBox = m_hwndCheckBox;
    return checkBox && id == static_cast<UINT>(GetDlgCtrlID(checkBox));
}

LRESULT CALLBACK CBooleanWidget::CheckBoxProc(HWND checkBox, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR /*subclassId*/,
                                              DWORD_PTR self) noexcept {
    auto* widget = reinterpret_cast<CBooleanWidget*>(self);
    if (message == widget->m_refreshMessage) {
        widget->Refresh();
    } else if (message == WM_NCDESTROY) {
        // This is the last message a window gets. Clearing the handle here makes later calls to
        // Refresh and Apply return S_FALSE.
        widget->DetachCheckBox();
    }
    return DefSubclassProc(checkBox, message, wParam, lParam);
}

void CBooleanWidget::DetachCheckBox() noexcept {
    // The exchange gives the handle to one caller only: whichever of the destructor and
    // WM_NCDESTROY comes second finds null and does nothing.
    if (const HWND checkBox = m_hwndCheckBox.exchange(nullptr)) {
        RemoveWindowSubclass(checkBox, CheckBoxProc, 0);
    }
}

HRESULT CBooleanWidget::ReadControl(BOOL& value) const {
    DWORD size = sizeof value;
    return CallControl(
        m_pControl.Get(), m_iidControl, [&](auto& control) { return control.GetEnabled(&value); },
        [&](IDeviceSpecificProperty& control) { return control.GetValue(&value, &size); });
}

HRESULT CBooleanWidget::WriteControl(BOOL value) {
    return CallControl(
        m_pControl.Get(), m_iidControl,
        [&](auto& control) { return control.SetEnabled(value, GetEventContext()); },
        [&](IDeviceSpecificProperty& control) {
            return control.SetValue(&value, sizeof value, GetEventContext());
        });
}
