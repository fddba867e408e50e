/*
 * Draws a push button with a one-cell shadow and turns clicks, keys and broadcasts into its
 * command. A click is tracked in HandleEvent and calls Press itself, while keys and cmDefault go
 * through PressAnimated, which shows the pushed face first. AmDefault passes between buttons by
 * broadcast: a button that gains the focus sends cmGrabDefault, one that loses it sends
 * cmReleaseDefault, and the bfDefault button answers by giving up the role or taking it back.
 */
#include "tv/controls/button.h"

#include <algorithm>

#include "tv/core/group.h"
#include "tv/core/hot_key.h"
#include "tv/core/program.h"

namespace {
constexpr char kShadowRight = '\xDC';     // ▄ beside the face's top row
constexpr char kShadowRightLow = '\xDB';  // █ beside further rows
constexpr char kShadowBelow = '\xDF';     // ▀ under the face
}  // namespace

TButton::TButton(const TRect& bounds, std::string_view title, TCommand command, std::uint8_t flags)
    : TView(bounds), Title(title), Command(command), Flags(flags), AmDefault(flags & bfDefault) {
    // The two process options let the button see keys while another view has the focus, which its
    // hot letter needs.
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
    if (!CommandEnabled(command)) State |= sfDisabled;
}

TPalette TButton::GetPalette() const { return palettes::Button; }

void TButton::Draw() { DrawState(false); }

void TButton::DrawState(bool down) {
    // Holds two palette entries at once: the low byte colours the face and plain title text, the
    // high byte the hot letter.
    std::uint16_t color = GetColor(0x0501);
    if (State & sfDisabled)
        color = GetColor(0x0404);
    else if (State & sfActive) {
        if (State & sfSelected)
            color = GetColor(0x0703);
        else if (AmDefault)
            color = GetColor(0x0602);
    }
    const std::uint8_t face = std::uint8_t(color & 0xFF);
    const std::uint8_t shadow = MapColor(8);
    const int s = Size.x - 1;  // the shadow's column
    const int titleRow = Size.y / 2 - 1;
    TDrawBuffer b;
    // The last row is kept for the shadow, so a button of height 3 has face rows 0 and 1. The
    // second condition gives a one-row button its face, and the return below skips its shadow row.
    for (int y = 0; y + 1 < Size.y || (y == 0 && Size.y == 1); ++y) {
        b.MoveChar(0, ' ', face, Size.x);
        b.PutAttribute(0, shadow);
        int x0 = 1;
        if (down) {
            b.PutAttribute(1, shadow);
            x0 = 2;
        } else {
            b.PutAttribute(s, shadow);
            b.PutChar(s, y == 0 ? kShadowRight : kShadowRightLow);
        }
        if (y == std::max(titleRow, 0) && !Title.empty()) {
            // Centres the title on the face: with a width of 10, s is 9 and a title of 2 shown
            // characters gets l = (9 - 2 - 1) / 2 = 3. It starts at column 4, or at 5 when pushed
            // in.
            const int l = (Flags & bfLeftJust) ? 1 : std::max(1, (s - CStrLen(Title) - 1) / 2);
            b.MoveCStr(x0 + l, Title, color);
        }
        WriteLine(0, y, Size.x, 1, b);
        if (Size.y == 1) return;
    }
    b.MoveChar(0, ' ', shadow, Size.x);
    if (!down) b.MoveChar(2, kShadowBelow, shadow, s - 1);
    WriteLine(0, Size.y - 1, Size.x, 1, b);
}

void TButton::Press() {
    Message(Owner, evBroadcast, cmRecordHistory);
    if (Flags & bfBroadcast)
        Message(Owner, evBroadcast, Command, this);
    else
        PutEvent(TEvent::Command(Command, this));
}

void TButton::PressAnimated() {
    DrawState(true);
    if (Application) {
        // The pushed face has to reach the screen before the delay, or DrawState(false) could
        // replace it unseen.
        Application->FlushNow();
        Application->Delay(kPressMs);
    }
    DrawState(false);
    Press();
}

void TButton::MakeDefault(bool enable) {
    // A bfDefault button announces nothing; its AmDefault follows the broadcasts of the others.
    if (Flags & bfDefault) return;
    Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    AmDefault = enable;
    DrawView();
}

void TButton::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfActive | sfDisabled)) DrawView();
    if (aState & sfFocused) MakeDefault(enable);
}

void TButton::HandleEvent(TEvent& event) {
    if (event.what == evMouseDown) {
        if (State & sfDisabled) {
            ClearEvent(event);
            return;
        }
        // Without bfGrabFocus a click leaves the focus where it was.
        if (Flags & bfGrabFocus) {
            TView::HandleEvent(event);
            // The base class used up the click, so it does not press the button as well.
            if (event.what == evNothing) return;
        }
        const TRect face = GetExtent();
        bool down = false;
        do {
            const bool in = face.Contains(MakeLocal(event.mouse.where));
            // Redraws only when the mouse crosses the edge, not at every move.
            if (in != down) {
                down = in;
                DrawState(down);
            }
        } while (MouseEvent(event, evMouseMove | evMouseAuto));
        // Where the tracking ended decides: dragging off the button before letting go cancels the
        // press.
        if (face.Contains(MakeLocal(event.mouse.where))) {
            Press();
        }
        if (down) DrawState(false);
        ClearEvent(event);
        return;
    }
    TView::HandleEvent(event);
    if (event.what == evKeyDown) {
        // Plain letters wait for the post-process phase, so that typing into a focused text field
        // does not press buttons.
        const bool plain = Owner && Owner->Phase == TGroup::phPostProcess;
        const bool focusedKey = (State & sfFocused) && (event.keyDown.keyCode == kbSpace ||
                                                        event.keyDown.keyCode == kbEnter);
        if (IsHotKey(event, HotKey(Title), plain) || focusedKey) {
            ClearEvent(event);
            PressAnimated();
        }
    } else if (event.what == evBroadcast) {
        switch (event.message.command) {
            case cmDefault:
                if (AmDefault && !(State & sfDisabled)) {
                    // Cleared before the press, so that no other button answers the same
                    // cmDefault.
                    ClearEvent(event);
                    PressAnimated();
                }
                break;
            case cmGrabDefault:
            case cmReleaseDefault:
                if (Flags & bfDefault) {
                    AmDefault = event.message.command == cmReleaseDefault;
                    DrawView();
                }
                break;
            case cmCommandSetChanged: {
                const bool off = !CommandEnabled(Command);
                if (off != bool(State & sfDisabled)) SetState(sfDisabled, off);
                break;
            }
            default: break;
        }
    }
}
