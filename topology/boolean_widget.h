#pragma once

#include "topology/ui_widget.h"

#include <atomic>

// A check box, labelled with the part's name, for an IAudioLoudness, an IAudioAutoGainControl or a
// four-byte IDeviceSpecificProperty. With any other interface it neither reads nor writes.
// The check box belongs to the parent window, and may outlive the widget or be destroyed first.
class CBooleanWidget : public CUIWidget {
public:
    using CUIWidget::CUIWidget;
    ~CBooleanWidget() override;

    HRESULT Create(HWND parent, WidgetLayout* layout, const UINT* id) override;

    // Both give S_FALSE if there is no check box (any more), or if the control lacks its interface.
    HRESULT Refresh() override;
    HRESULT Apply() override;

    BOOL OwnsControl(UINT id) override;

private:
    static LRESULT CALLBACK CheckBoxProc(HWND checkBox, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR subclassId, DWORD_PTR self) noexcept;
    void DetachCheckBox() noexcept;
    HRESULT ReadControl(BOOL& value) const;
    HRESULT WriteControl(BOOL value);

    BOOL m_bValue = FALSE;
    std::atomic<HWND> m_hwndCheckBox = nullptr; // the notification's thread reads it
    unsigned m_turn = 0;

    // Registered, so that it is harmless to a check box that outlives us, and to a reused handle.
    const UINT m_refreshMessage = RegisterWindowMessageW(L"Dorumi.RefreshWidget");
};
