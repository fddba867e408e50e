// TWindow: a framed, movable group on the desktop. Windows are selected to
// the front, cast a shadow, close with cmClose (or the close icon), move and
// resize with the mouse or, after cmResize, with the keyboard.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tv/core/frame.h"
#include "tv/core/group.h"

// Window flags.
inline constexpr std::uint8_t wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08;
inline constexpr short wnNoNumber = 0;
// Window palettes.
enum { wpBlueWindow, wpCyanWindow, wpGrayWindow };
// Smallest size a window can be given by dragging.
inline constexpr TPoint kMinWinSize{16, 6};

class TWindow : public TGroup {
public:
    TWindow(const TRect& bounds, std::string_view title, short number);

    virtual void Close();
    virtual std::string GetTitle(int maxSize) const;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) override;
    // The grow modes, then back onto the desktop as far as the size allows:
    // a window that fits there is wholly on it, and the title row always.
    void CalcBounds(TRect& bounds, TPoint delta) override;
    TPalette GetPalette() const override;
    virtual void Zoom();

    std::uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect ZoomRect;
    short Number;
    int Palette = wpBlueWindow;
    TFrame* Frame = nullptr;
    std::string Title;
};
