#pragma once

#include "topology/ui_widget.h"

#include <atomic>

// A check box, labelled with the part's name, for an IAudioLoudness, an IAudioAutoGainControl or a
// four-byte IDeviceSpecificProperty. With any other interface it neither reads nor writes.
// The check box belongs to the parent window, and outlives the widget.
class CBooleanWidget : public CUIWidget {
public:
    using CUIWidget::CUIWidget;
    ~CBooleanWidget() override;

    HRESULT Create(HWND parent, WidgetLayout* layout, const UINT* id) override;

    // Both give S_FALSE if there is no check box, or if the control lacks its interface.
    HRESULT Refresh() override;
    HRESULT Apply() override;

    BOOL OwnsControl(UINT id) override;

private:
    HRESULT ReadControl(BOOL& value) const;
    HRESULT WriteControl(BOOL value);

    // Shared with the notification's thread.
    std::atomic<BOOL> m_bValue = FALSE;
    std::atomic<HWND> m_hwndCheckBox = nullptr;
    std::atomic<unsigned> m_writeCount = 0;
};
