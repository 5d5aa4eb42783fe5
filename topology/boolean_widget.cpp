#include "topology/boolean_widget.h"

#include "platform/com_ptr.h"
#include "platform/result.h"

namespace {

constexpr SIZE checkBoxSize{300, 20};

template <class Interface, class Call>
HRESULT CallAs(IUnknown* control, Call call) {
    ComPtr<Interface> typed;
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
    StopNotifications();
}

HRESULT CBooleanWidget::Create(HWND parent, WidgetLayout* layout, const UINT* id) {
    if (!layout || !id) {
        return E_POINTER;
    }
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
    m_hwndCheckBox = checkBox;

    SendMessageW(checkBox, WM_SETFONT, SendMessageW(parent, WM_GETFONT, 0, 0), FALSE);
    return Refresh();
}

HRESULT CBooleanWidget::Refresh() {
    const HWND checkBox = m_hwndCheckBox;
    if (!checkBox) {
        return S_FALSE;
    }

    // Apply may overtake us between reading and showing. We would then show the value from before
    // its write, and nothing would correct that, because its echo is ignored.
    for (;;) {
        const unsigned writesBefore = m_writeCount;
        BOOL value = m_bValue;
        const HRESULT hr = ReadControl(value);
        if (SUCCEEDED(hr)) {
            m_bValue = value;
        }
        SendMessageW(checkBox, BM_SETCHECK, m_bValue, 0);
        if (m_writeCount == writesBefore) {
            return hr;
        }
    }
}

HRESULT CBooleanWidget::Apply() {
    const HWND checkBox = m_hwndCheckBox;
    if (!checkBox) {
        return S_FALSE;
    }
    const auto value = static_cast<BOOL>(SendMessageW(checkBox, BM_GETCHECK, 0, 0));
    m_bValue = value;
    const HRESULT hr = WriteControl(value);
    ++m_writeCount;
    return hr;
}

BOOL CBooleanWidget::OwnsControl(UINT id) {
    const HWND checkBox = m_hwndCheckBox;
    return checkBox && id == static_cast<UINT>(GetDlgCtrlID(checkBox));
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
