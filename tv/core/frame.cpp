/*
 * Draws a window's border row by row in a TDrawBuffer and turns mouse presses on it into close and
 * zoom commands or a drag of the window. The window is Owner cast to TWindow; without one the
 * frame still draws its lines but starts nothing on a press. Icon columns in Draw and hit ranges
 * in HandleEvent must stay in step: close takes 2 to 4, zoom Size.x - 5 to Size.x - 3.
 */
#include "tv/core/frame.h"

#include <algorithm>

#include "tv/core/window.h"

namespace {
struct TFrameChars {
    char TopLeft, Horizontal, TopRight, Vertical, BottomLeft, BottomRight;
};
constexpr TFrameChars kSingle{'\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xD9'};  // ┌─┐│└┘
constexpr TFrameChars kDouble{'\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xBC'};  // ╔═╗║╚╝

constexpr std::string_view kCloseIcon = "[~\xFE~]";     // [■]
constexpr std::string_view kZoomIcon = "[~\x18~]";      // [↑]
constexpr std::string_view kUnZoomIcon = "[~\x12~]";    // [↕]
constexpr std::string_view kGrowCorner = "~\xC4\xD9~";  // ─┘
}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    EventMask |= evBroadcast | evMouseUp;
}

TWindow* TFrame::Window() const { return dynamic_cast<TWindow*>(Owner); }

TPalette TFrame::GetPalette() const { return palettes::Frame; }

void TFrame::Draw() {
    const TWindow* w = Window();
    std::uint16_t cFrame, cTitle;
    const TFrameChars* ch = &kSingle;
    // Tested first, so even an active window has the single line while sfDragging is set.
    if (State & sfDragging) {
        cFrame = 0x0505;
        cTitle = 0x0005;
    } else if (!(State & sfActive)) {
        cFrame = 0x0101;
        cTitle = 0x0002;
    } else {
        // Two palette entries in one word: 3 in the low byte colours the line, 5 in the high byte
        // the icon between the ~ marks.
        cFrame = 0x0503;
        cTitle = 0x0004;
        ch = &kDouble;
    }
    cFrame = GetColor(cFrame);
    cTitle = GetColor(cTitle);
    const std::uint8_t frameAttr = std::uint8_t(cFrame & 0xFF);
    const int width = Size.x;
    const bool active = State & sfActive;

    TDrawBuffer b;
    b.MoveChar(0, ch->Horizontal, frameAttr, width);
    b.PutChar(0, ch->TopLeft);
    b.PutChar(width - 1, ch->TopRight);
    if (w) {
        if (w->Number != wnNoNumber && w->Number > 0 && w->Number < 10) {
            const int at = width - ((w->Flags & wfZoom) ? 7 : 3);
            if (at > 0) b.PutChar(at, char('0' + w->Number));
        }
        const std::string title = w->GetTitle(width - 10);
        // At least ten columns stay free of title. At width 30 a title of 8 starts at (30 - 8) / 2
        // = 11, with blanks at 10 and 19.
        const int len = std::max(0, std::min(int(title.size()), width - 10));
        if (len > 0) {
            const int at = (width - len) / 2;
            b.PutChar(at - 1, ' ');
            b.MoveBuf(at, title, std::uint8_t(cTitle & 0xFF), len);
            b.PutChar(at + len, ' ');
        }
        if (active && (w->Flags & wfClose) && width >= 7) b.MoveCStr(2, kCloseIcon, cFrame);
        if (active && (w->Flags & wfZoom) && width >= 12) {
            TPoint mn, mx;
            const_cast<TWindow*>(w)->SizeLimits(mn, mx);
            b.MoveCStr(width - 5, w->Size == mx ? kUnZoomIcon : kZoomIcon, cFrame);
        }
    }
    WriteLine(0, 0, width, 1, b);

    // The buffer still holds title and icons, so the whole row is refilled; it then serves for all
    // lines between top and bottom.
    b.MoveChar(0, ' ', frameAttr, width);
    b.PutChar(0, ch->Vertical);
    b.PutChar(width - 1, ch->Vertical);
    WriteLine(0, 1, width, Size.y - 2, b);

    b.MoveChar(0, ch->Horizontal, frameAttr, width);
    b.PutChar(0, ch->BottomLeft);
    b.PutChar(width - 1, ch->BottomRight);
    if (w && active && (w->Flags & wfGrow) && width >= 4)
        b.MoveCStr(width - 2, kGrowCorner, cFrame);
    // In a frame one row high the bottom line would land on row 0 and overwrite the title.
    if (Size.y > 1) WriteLine(0, Size.y - 1, width, 1, b);
}

bool TFrame::TrackIcon(TEvent& event, int x0, int x1) {
    // Moves are swallowed until another event, normally the release, ends the loop. The press
    // counts only if the mouse is then on row 0 with x0 <= x < x1, so sliding off the icon cancels
    // it.
    while (MouseEvent(event, evMouseMove)) {}
    const TPoint m = MakeLocal(event.mouse.where);
    return m.y == 0 && m.x >= x0 && m.x < x1;
}

void TFrame::DragWindow(TEvent& event, std::uint8_t mode) {
    TWindow* w = Window();
    TRect limits = w->Owner ? w->Owner->GetExtent() : w->GetBounds();
    TPoint mn, mx;
    w->SizeLimits(mn, mx);
    w->DragView(event, std::uint8_t(w->DragMode | mode), limits, mn, mx);
    ClearEvent(event);
}

void TFrame::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    TWindow* w = Window();
    if (!w || event.what != evMouseDown) return;
    const TPoint m = MakeLocal(event.mouse.where);
    const bool active = State & sfActive;
    if (m.y == 0) {
        if ((w->Flags & wfClose) && active && m.x >= 2 && m.x <= 4) {
            if (TrackIcon(event, 2, 5)) PutEvent(TEvent::Command(cmClose, w));
            ClearEvent(event);
        } else if ((w->Flags & wfZoom) && active &&
                   ((m.x >= Size.x - 5 && m.x <= Size.x - 3) || event.mouse.doubleClick)) {
            // A double click zooms from any column that reaches this branch, without waiting for
            // the release.
            if (event.mouse.doubleClick || TrackIcon(event, Size.x - 5, Size.x - 2))
                PutEvent(TEvent::Command(cmZoom, w));
            ClearEvent(event);
        } else if (w->Flags & wfMove) {
            DragWindow(event, dmDragMove);
        }
    } else if (active && m.x >= Size.x - 2 && m.y >= Size.y - 1 && (w->Flags & wfGrow)) {
        DragWindow(event, dmDragGrow);
    }
}

void TFrame::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // Line style and colours depend on these two bits.
    if (aState & (sfActive | sfDragging)) DrawView();
}
