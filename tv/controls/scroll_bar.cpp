/*
 * Turns clicks, drags, wheel notches and keys into a new value, and draws the thumb that shows it.
 * All of these end in SetValue and so in SetParams, which clamps the value, stores it, redraws the
 * bar and tells the owner. Drawing and hit testing both rely on GetPos and GetSize, so a click
 * finds the thumb in the cell where it was drawn. The two Track methods keep control in their own
 * mouse loops until MouseEvent ends them.
 */
#include "tv/controls/scroll_bar.h"

#include <algorithm>
#include <memory>

#include "tv/core/ctrl_to_arrow.h"
#include "tv/core/group.h"

namespace {
// Back arrow, forward arrow, page area, thumb, the whole bar when there is
// nothing to scroll.
constexpr char kVChars[] = {'\x1E', '\x1F', '\xB1', '\xFE', '\xB2'};  // ▲ ▼ ▒ ■ ▓
constexpr char kHChars[] = {'\x11', '\x10', '\xB1', '\xFE', '\xB2'};  // ◄ ► ▒ ■ ▓
}  // namespace

// The base constructor must have set Size first, as Vertical() reads it. A vertical bar keeps to
// the owner's right side and grows in height; a horizontal one keeps to the bottom and grows in
// width.
TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    EventMask |= evMouseWheel;
    GrowMode = Vertical() ? std::uint8_t(gfGrowLoX | gfGrowHiX | gfGrowHiY)
                          : std::uint8_t(gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

TPalette TScrollBar::GetPalette() const { return palettes::ScrollBar; }

// Two arrows and one thumb cell are the least a bar can have; the floor also keeps GetSize() - 3
// in GetPos from going negative.
int TScrollBar::GetSize() const { return std::max(3, Vertical() ? Size.y : Size.x); }

int TScrollBar::GetPos() const {
    const long r = long(Max) - Min;
    if (r <= 0) return 1;
    // Scales the value to the cells between the arrows, with r / 2 added to round to the nearest.
    // For length 13, range 0..100 and value 50 this is (50 * 10 + 50) / 100 + 1 = 6. An empty
    // range has returned above, so r is never zero here.
    return int((long(Value - Min) * (GetSize() - 3) + r / 2) / r) + 1;
}

void TScrollBar::Draw() { DrawPos(GetPos()); }

void TScrollBar::DrawPos(int pos) {
    const char* chars = Vertical() ? kVChars : kHChars;
    // The index of the last cell, which holds the forward arrow. In a view shorter than 3 cells it
    // lies past the end, and the std::min in the write below cuts it off.
    const int s = GetSize() - 1;
    TDrawBuffer b;
    b.MoveChar(0, chars[0], MapColor(2), 1);
    if (Max == Min) {
        b.MoveChar(1, chars[4], MapColor(1), s - 1);
    } else {
        b.MoveChar(1, chars[2], MapColor(1), s - 1);
        b.MoveChar(pos, chars[3], MapColor(3), 1);
    }
    b.MoveChar(s, chars[1], MapColor(2), 1);
    // A vertical bar is one column: the same cells, one per row.
    if (Vertical())
        WriteBuf(0, 0, 1, std::min(Size.y, s + 1), b.Data());
    else
        WriteBuf(0, 0, std::min(Size.x, s + 1), 1, b.Data());
}

// With length 13 and the thumb at cell 6, cell 0 is the back arrow, 1..5 page back, 7..11 page
// forward and 12 the forward arrow. With nothing to scroll there is no thumb to hit, and its cell
// counts as a page area.
int TScrollBar::GetPartCode(TPoint local) const {
    if (!GetExtent().Contains(local)) return -1;
    const int mark = Vertical() ? local.y : local.x;
    const int p = GetPos(), s = GetSize() - 1;
    int part;
    if (mark == p && Max != Min)
        return sbIndicator;
    else if (mark < 1)
        part = sbLeftArrow;
    else if (mark < p)
        part = sbPageLeft;
    else if (mark < s)
        part = sbPageRight;
    else
        part = sbRightArrow;
    // The vertical codes are the horizontal ones plus 4; sbIndicator is shared by both directions
    // and has already been returned.
    return Vertical() ? part + 4 : part;
}

// Reads the part code as bits: 2 selects the page step, 1 the forward direction, and 4 (vertical)
// makes no difference. So sbPageUp (6) gives -PgStep and sbDownArrow (5) gives ArStep.
int TScrollBar::ScrollStep(int part) const {
    const int step = (part & 2) ? PgStep : ArStep;
    return (part & 1) ? step : -step;
}

void TScrollBar::ScrollDraw() { Message(Owner, evBroadcast, cmScrollBarChanged, this); }

void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
    // std::clamp needs ordered bounds, so a max below min becomes min: a range of 0..-1 turns into
    // 0..0 and the value into 0.
    max = std::max(max, min);
    value = std::clamp(value, min, max);
    const int old = Value;
    const bool redraw = old != value || Min != min || Max != max;
    Value = value;
    Min = min;
    Max = max;
    PgStep = pgStep;
    ArStep = arStep;
    // All fields are stored by now, so an owner answering the broadcast reads the new state. A
    // change of range alone redraws without a broadcast, unless clamping moved the value too; a
    // change of steps alone does neither.
    if (redraw) {
        DrawView();
        if (old != value) ScrollDraw();
    }
}

void TScrollBar::TrackArrowOrPage(TEvent& event, int part) {
    // One step at the press, then one per auto-repeat while the mouse stays
    // on the same part; a page area shrinks toward the thumb as it moves.
    do {
        // The part is looked up again each round because SetValue may have moved the thumb under
        // the mouse, which ends the paging there.
        if (GetPartCode(MakeLocal(event.mouse.where)) == part) SetValue(Value + ScrollStep(part));
    } while (MouseEvent(event, evMouseAuto));
}

void TScrollBar::TrackThumb(TEvent& event) {
    const int start = Value;
    const int s = GetSize() - 1;
    do {
        // Along the bar the thumb follows the mouse to either end; a mouse
        // gone more than a cell to the side lets it go back.
        const TPoint local = MakeLocal(event.mouse.where);
        const bool near =
            Vertical() ? local.x >= -1 && local.x <= Size.x : local.y >= -1 && local.y <= Size.y;
        // With s at 2 there is a single thumb cell and cells would be 0, a division by zero, so
        // such a short bar keeps its starting value.
        if (near && s > 2) {
            const int i = std::clamp(Vertical() ? local.y : local.x, 1, s - 1);
            const int cells = s - 2;
            // The reverse of GetPos, also rounded. For length 13 and range 0..100, cell 6 gives (5
            // * 100 + 5) / 10 = 50, cell 1 gives Min and cell 11 gives Max.
            SetValue(int((long(i - 1) * (long(Max) - Min) + cells / 2) / cells) + Min);
        } else {
            SetValue(start);
        }
    } while (MouseEvent(event, evMouseMove));
}

void TScrollBar::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
        case evMouseDown: {
            // Sent before the part is looked up, so whatever the owner changes in the bar in
            // answer counts for this click.
            Message(Owner, evBroadcast, cmScrollBarClicked, this);
            const int part = GetPartCode(MakeLocal(event.mouse.where));
            if (part == sbIndicator)
                TrackThumb(event);
            else if (part >= 0)
                TrackArrowOrPage(event, part);
            ClearEvent(event);
            break;
        }
        case evMouseWheel:
            SetValue(Value + event.mouse.wheel * kWheelSteps * ArStep);
            ClearEvent(event);
            break;
        case evKeyDown: {
            // A hidden bar leaves its keys to other views.
            if (!(State & sfVisible)) break;
            // sbIndicator means here that no step was chosen and that `to` already holds the
            // target.
            int part = sbIndicator;
            int to = Value;
            const TKeyCode key = CtrlToArrow(event.keyDown.keyCode);
            if (Vertical()) {
                switch (key) {
                    case kbUp: part = sbUpArrow; break;
                    case kbDown: part = sbDownArrow; break;
                    case kbPgUp: part = sbPageUp; break;
                    case kbPgDn: part = sbPageDown; break;
                    case kbCtrlPgUp: to = Min; break;
                    case kbCtrlPgDn: to = Max; break;
                    // Returning without ClearEvent lets other views have a key the bar doesn't
                    // use.
                    default: return;
                }
            } else {
                switch (key) {
                    case kbLeft: part = sbLeftArrow; break;
                    case kbRight: part = sbRightArrow; break;
                    case kbCtrlLeft: part = sbPageLeft; break;
                    case kbCtrlRight: part = sbPageRight; break;
                    case kbHome: to = Min; break;
                    case kbEnd: to = Max; break;
                    default: return;
                }
            }
            ClearEvent(event);
            if (part != sbIndicator) to = Value + ScrollStep(part);
            SetValue(to);
            break;
        }
        default: break;
    }
}

TScrollBar* StandardScrollBar(TGroup& window, std::uint16_t options) {
    const TPoint s = window.Size;
    // Right and bottom edges are exclusive: a 40 by 15 window gets the vertical bar at column 39,
    // rows 1..13, or the horizontal one at row 14, columns 2..37.
    const TRect r =
        (options & sbVertical) ? TRect(s.x - 1, 1, s.x, s.y - 1) : TRect(2, s.y - 1, s.x - 2, s.y);
    auto bar = std::make_unique<TScrollBar>(r);
    if (options & sbHandleKeyboard) bar->Options |= ofPostProcess;
    return window.Insert(std::move(bar));
}
