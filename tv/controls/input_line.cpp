/*
 * Edits one line of text that may be wider than its field. CurPos, SelStart, SelEnd and Anchor are
 * positions in Data, and FirstPos is the first character shown, so position p appears in column p
 * - FirstPos + 1. The selection runs from SelStart up to but not including SelEnd, and is empty
 * when they are equal. TrackMouse and HandleKey move CurPos, derive the selection from it and
 * Anchor, and then redraw.
 */
#include "tv/controls/input_line.h"

#include <algorithm>

#include "tv/core/ctrl_to_arrow.h"

namespace {
constexpr char kLeftMark = '\x11';   // ◄
constexpr char kRightMark = '\x10';  // ►
constexpr std::uint8_t kCtrlY = 0x19;

// Keys that extend the selection when Shift is held: Home, Left, Right, End,
// Ctrl+Left, Ctrl+Right.
constexpr bool IsPadKey(std::uint8_t scan) {
    return scan == 0x47 || scan == 0x4B || scan == 0x4D || scan == 0x4F || scan == 0x73 ||
           scan == 0x74;
}

bool IsBlank(char c) { return c == ' '; }
}  // namespace

TInputLine::TInputLine(const TRect& bounds, int maxLen)
    : TView(bounds), MaxLen(std::max(0, maxLen)) {
    State |= sfCursorVis;
    Options |= ofSelectable | ofFirstClick;
}

TPalette TInputLine::GetPalette() const { return palettes::InputLine; }

void TInputLine::GetData(void* rec) { *static_cast<std::string*>(rec) = Data; }

// rec must point to a std::string. Text beyond MaxLen is cut off before SelectAll places the
// cursor at the new end.
void TInputLine::SetData(const void* rec) {
    Data = *static_cast<const std::string*>(rec);
    if (Len() > MaxLen) Data.resize(std::size_t(MaxLen));
    SelectAll(true);
}

bool TInputLine::CanScroll(int delta) const {
    if (delta < 0) return FirstPos > 0;
    // Two columns belong to the marks. In a field of 10, 8 characters from FirstPos on just fit (8
    // + 2 > 10 is false), and a ninth allows scrolling.
    if (delta > 0) return Len() - FirstPos + 2 > Size.x;
    return false;
}

void TInputLine::Draw() {
    const std::uint8_t color = (State & sfFocused) ? MapColor(2) : MapColor(1);
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    const int room = Size.x - 2;
    if (room > 0 && FirstPos < Len())
        b.MoveStr(1, std::string_view(Data).substr(std::size_t(FirstPos), std::size_t(room)),
                  color);
    if (CanScroll(1)) b.MoveChar(Size.x - 1, kRightMark, MapColor(4), 1);
    if (State & sfSelected) {
        if (CanScroll(-1)) b.MoveChar(0, kLeftMark, MapColor(4), 1);
        // The selection is cut to the visible part: with FirstPos 3 and a selection from 5 to 9, l
        // is 2 and r is 6, which colours columns 3 to 6. Character 0 changes the colour and leaves
        // the text.
        const int l = std::max(0, SelStart - FirstPos);
        const int r = std::min(room, SelEnd - FirstPos);
        if (l < r) b.MoveChar(l + 1, 0, MapColor(3), r - l);
    }
    WriteLine(0, 0, Size.x, Size.y, b);
    SetCursor(CurPos - FirstPos + 1, 0);
}

void TInputLine::SelectAll(bool enable) {
    SelStart = 0;
    CurPos = SelEnd = enable ? Len() : 0;
    // Puts the cursor in the last column when the text is too long: 20 characters in a field of 10
    // give FirstPos 12 and cursor column 9.
    FirstPos = std::max(0, CurPos - Size.x + 2);
    DrawView();
}

void TInputLine::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // Losing the selected state, or the window's active state while selected, clears the selection
    // and scrolls back to the start.
    if (aState == sfSelected || (aState == sfActive && (State & sfSelected)))
        SelectAll(enable);
    else if (aState == sfFocused || aState == sfCursorIns)
        DrawView();
}

int TInputLine::MouseDelta(const TEvent& event) const {
    const TPoint mouse = MakeLocal(event.mouse.where);
    if (mouse.x <= 0) return -1;
    if (mouse.x >= Size.x - 1) return 1;
    return 0;
}

int TInputLine::MousePos(const TEvent& event) const {
    // Beyond the marks the mouse counts as on them: the caret stays in view.
    const int x = std::max(1, std::min(MakeLocal(event.mouse.where).x, Size.x - 1));
    return std::clamp(x + FirstPos - 1, 0, Len());
}

// Anchor stays put while CurPos may lie on either side of it, so the two are sorted here.
void TInputLine::AdjustSelectBlock() {
    SelStart = std::min(CurPos, Anchor);
    SelEnd = std::max(CurPos, Anchor);
}

void TInputLine::DeleteSelect() {
    if (SelStart >= SelEnd) return;
    Data.erase(std::size_t(SelStart), std::size_t(SelEnd - SelStart));
    CurPos = SelStart;
    SelEnd = SelStart;
}

// Skips blanks first, then the word: in "ab cd" it goes from 5 to 3, and from 3 to 0.
int TInputLine::WordLeft(int pos) const {
    while (pos > 0 && IsBlank(Data[std::size_t(pos - 1)])) --pos;
    while (pos > 0 && !IsBlank(Data[std::size_t(pos - 1)])) --pos;
    return pos;
}

// Skips the rest of the word, then the blanks after it: in "ab cd" it goes from 0 to 3.
int TInputLine::WordRight(int pos) const {
    while (pos < Len() && !IsBlank(Data[std::size_t(pos)])) ++pos;
    while (pos < Len() && IsBlank(Data[std::size_t(pos)])) ++pos;
    return pos;
}

void TInputLine::TrackMouse(TEvent& event) {
    // An edge column with nothing to scroll to counts as text, because CanScroll is then false; it
    // is also false for delta 0.
    if (const int delta = MouseDelta(event); CanScroll(delta)) {
        // Held on a mark: the text scrolls while the button is down.
        do {
            if (CanScroll(delta)) {
                FirstPos += delta;
                DrawView();
            }
        } while (MouseEvent(event, evMouseAuto));
    } else if (event.mouse.doubleClick) {
        SelectAll(true);
    } else {
        Anchor = MousePos(event);
        do {
            if (event.what == evMouseAuto) {
                // Dragged beyond an edge: the text scrolls under the mouse.
                if (const int d = MouseDelta(event); CanScroll(d)) FirstPos += d;
            }
            // Read after FirstPos has moved, so each scrolling step also extends the selection.
            CurPos = MousePos(event);
            AdjustSelectBlock();
            DrawView();
        } while (MouseEvent(event, evMouseMove | evMouseAuto));
    }
    ClearEvent(event);
}

bool TInputLine::HandleKey(TEvent& event) {
    TKeyCode key = CtrlToArrow(event.keyDown.keyCode);
    bool extend = false;
    if ((event.keyDown.controlKeyState & kbShift) && IsPadKey(std::uint8_t(key >> 8))) {
        // Drops the character byte, since a shifted keypad key can carry a digit: 0x4B34 becomes
        // 0x4B00, which matches kbLeft.
        key &= 0xFF00;
        // The selection grows from its end away from the cursor; without one
        // it starts at the cursor.
        if (SelStart == SelEnd)
            Anchor = CurPos;
        else
            Anchor = CurPos == SelEnd ? SelStart : SelEnd;
        extend = true;
    }
    switch (key) {
        case kbLeft:
            if (CurPos > 0) --CurPos;
            break;
        case kbRight:
            if (CurPos < Len()) ++CurPos;
            break;
        case kbCtrlLeft: CurPos = WordLeft(CurPos); break;
        case kbCtrlRight: CurPos = WordRight(CurPos); break;
        case kbHome: CurPos = 0; break;
        case kbEnd: CurPos = Len(); break;
        case kbBack:
            if (SelStart < SelEnd) {
                DeleteSelect();
            } else if (CurPos > 0) {
                Data.erase(std::size_t(CurPos - 1), 1);
                --CurPos;
                // Keep some of the text left of the cursor in view.
                if (FirstPos > 0) --FirstPos;
            }
            break;
        case kbDel:
            // Without a selection, Del selects the character at the cursor and lets DeleteSelect
            // remove it.
            if (SelStart == SelEnd && CurPos < Len()) {
                SelStart = CurPos;
                SelEnd = CurPos + 1;
            }
            DeleteSelect();
            break;
        case kbIns: SetState(sfCursorIns, !(State & sfCursorIns)); break;
        default: {
            const std::uint8_t ch = event.keyDown.charCode();
            if (ch >= ' ' && ch != 0x7F) {
                DeleteSelect();
                // Typed over a selection that was scrolled into view: the
                // new text shows from where it starts.
                if (FirstPos > CurPos) FirstPos = CurPos;
                // Overwriting removes the old character first, so it also works in a line that is
                // already MaxLen long.
                if ((State & sfCursorIns) && CurPos < Len()) Data.erase(std::size_t(CurPos), 1);
                // In a full line the character is dropped, though the key still counts as handled.
                if (Len() < MaxLen) {
                    Data.insert(Data.begin() + CurPos, char(ch));
                    ++CurPos;
                }
            } else if (ch == kCtrlY) {
                Data.clear();
                CurPos = 0;
            } else {
                // Leaves before the code below, so a foreign key keeps the selection and stays
                // available to other views.
                return false;
            }
        }
    }
    if (extend) {
        AdjustSelectBlock();
    } else {
        SelStart = SelEnd = 0;
    }
    if (FirstPos > CurPos) FirstPos = CurPos;
    // Scrolls just far enough to show the cursor: in a field of 10 with CurPos 15 and FirstPos 3,
    // FirstPos becomes 7 and the cursor is in column 9.
    FirstPos = std::max({FirstPos, CurPos - Size.x + 2, 0});
    DrawView();
    ClearEvent(event);
    return true;
}

void TInputLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // Tested after the base class has run, because a click may select the field there and should
    // then place the cursor too.
    if (!(State & sfSelected)) return;
    if (event.what == evMouseDown)
        TrackMouse(event);
    else if (event.what == evKeyDown)
        HandleKey(event);
}
