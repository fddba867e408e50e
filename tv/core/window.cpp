/*
 * Turns a group into a desktop window: it inserts a frame over its whole extent, stays within its
 * owner when that changes size, and answers commands by moving, zooming or closing. HandleEvent
 * lets the group handle an event first and acts on what is left of it. Flags decides both which
 * commands HandleEvent obeys and which ones SetState switches on and off with the selection, so
 * the two must agree.
 */
#include "tv/core/window.h"

#include <algorithm>

TWindow::TWindow(const TRect& bounds, std::string_view title, short number)
    : TGroup(bounds), ZoomRect(bounds), Number(number), Title(title) {
    State |= sfShadow;
    Options |= ofSelectable | ofTopSelect;
    GrowMode = gfGrowAll | gfGrowRel;
    Frame = Insert(std::make_unique<TFrame>(GetExtent()));
}

// A refusal by Valid leaves the window open. Callers may return through the window's own methods
// afterwards, as HandleEvent does, because the deletion is delayed.
void TWindow::Close() {
    if (Valid(cmClose)) Destroy(this);
}

std::string TWindow::GetTitle(int) const { return Title; }

TPalette TWindow::GetPalette() const {
    switch (Palette) {
        case wpCyanWindow: return palettes::CyanWindow;
        case wpGrayWindow: return palettes::GrayWindow;
        default: return palettes::BlueWindow;
    }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
    TGroup::SizeLimits(min, max);
    // The maximum stays the group's; Zoom takes it as the zoomed size.
    min = kMinWinSize;
}

void TWindow::CalcBounds(TRect& bounds, TPoint delta) {
    TGroup::CalcBounds(bounds, delta);
    if (!Owner) return;
    // Whatever lies outside the desktop comes back in, the size kept. Where
    // the window is larger than the desktop its top left corner shows (the
    // title row and the close icon), unless it sits centred.
    const TPoint s = Owner->Size;
    // With room for 80 columns, a window 30 wide at 60 moves to 50 and one at -5 moves to 0. One
    // 100 wide goes to 0, or keeps its -10 when centred.
    auto inside = [](int at, int size, int room, bool centred) {
        if (size <= room) return std::min(std::max(at, 0), room - size);
        return centred ? at : 0;
    };
    const int x = inside(bounds.a.x, bounds.b.x - bounds.a.x, s.x, Layout.CentredX);
    // CentreY never gives a negative row, so rows need no exception for centred windows.
    const int y = inside(bounds.a.y, bounds.b.y - bounds.a.y, s.y, false);
    bounds.Move(x - bounds.a.x, y - bounds.a.y);
}

void TWindow::Zoom() {
    TPoint mn, mx;
    SizeLimits(mn, mx);
    // Any size but the maximum counts as not zoomed. A window made smaller after a zoom is
    // therefore zoomed again, and its new bounds replace ZoomRect.
    if (Size != mx) {
        ZoomRect = GetBounds();
        Locate(TRect(0, 0, mx.x, mx.y));
    } else {
        Locate(ZoomRect);
    }
}

void TWindow::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.what == evCommand) {
        const TView* info = event.message.infoPtr;
        switch (event.message.command) {
            case cmResize:
                if ((Flags & (wfMove | wfGrow)) && Owner) {
                    TPoint mn, mx;
                    SizeLimits(mn, mx);
                    // wfMove and wfGrow have the same values as dmDragMove and dmDragGrow (1 and
                    // 2), so the flags serve as drag mode bits unchanged. Neither pair can be
                    // renumbered alone.
                    DragView(event, std::uint8_t(DragMode | (Flags & (wfMove | wfGrow))),
                             Owner->GetExtent(), mn, mx);
                    ClearEvent(event);
                }
                break;
            case cmClose:
                // A null infoPtr addresses whichever window gets the command; otherwise it must
                // name this one.
                if ((Flags & wfClose) && (!info || info == this)) {
                    ClearEvent(event);
                    if (State & sfModal)
                        PutEvent(TEvent::Command(cmCancel));
                    else
                        Close();  // may delete this window once the event is done
                }
                break;
            case cmZoom:
                if ((Flags & wfZoom) && (!info || info == this)) {
                    Zoom();
                    ClearEvent(event);
                }
                break;
            default: break;
        }
    } else if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == kbTab) {
            FocusNext(false);
            ClearEvent(event);
        } else if (event.keyDown.keyCode == kbShiftTab) {
            FocusNext(true);
            ClearEvent(event);
        }
    } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
               event.message.infoLong == Number && Number != wnNoNumber &&
               (Options & ofSelectable) && (State & sfVisible)) {
        Select();
        ClearEvent(event);
    }
}

void TWindow::SetState(std::uint16_t aState, bool enable) {
    TGroup::SetState(aState, enable);
    if (aState & sfSelected) {
        // This call carries sfActive alone, so it does not enter this branch again.
        SetState(sfActive, enable);
        // The command set is shared by all views. A window losing the selection must be told
        // before the next one gains it, or it would switch off commands the new one has just
        // enabled.
        TCommandSet commands{cmNext, cmPrev};
        if (Flags & (wfGrow | wfMove)) commands += cmResize;
        if (Flags & wfClose) commands += cmClose;
        if (Flags & wfZoom) commands += cmZoom;
        if (enable)
            EnableCommands(commands);
        else
            DisableCommands(commands);
    }
}
