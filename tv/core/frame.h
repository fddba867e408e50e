// The frame of a window: double line when the window is active, single when
// passive, the centred title, the close icon [■] at the left, the window
// number at the right, the resize corner. Clicks on it close, move, zoom and
// resize the window.
#pragma once

#include "tv/core/view.h"

class TWindow;

class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    TPalette GetPalette() const override;

private:
    TWindow* Window() const;
    void DragWindow(TEvent& event, std::uint8_t mode);
    // Tracks a press on an icon; true when released over it.
    bool TrackIcon(TEvent& event, int x0, int x1);
};
