/*
 * Feeds the view tree from a terminal and sends the finished grid back to it. Run builds the parts
 * once and enters the modal loop; GetEvent then takes a queued event, or input turned into an
 * event by Translate, or a repeat made from a held mouse button. Translate records the buttons,
 * the position and the time of the next repeat, which GetEvent reads. Views draw into Screen, and
 * FlushNow hands that grid to the terminal.
 */
#include "tv/core/program.h"

#include <algorithm>

TProgram::TProgram(TTerminal& terminal)
    : TGroup(TRect(0, 0, terminal.Width(), terminal.Height())), Terminal(terminal) {
    Application = this;
    Desktop = nullptr;
    MenuBar = nullptr;
    StatusLine = nullptr;
    Screen.Resize(Size.x, Size.y);
    State = sfVisible | sfSelected | sfFocused | sfModal;
    Options = 0;
    TheTopView = this;
    // The command set is static and outlives a program, so a second one in the same process must
    // not inherit the first one's changes.
    ResetCommands();
}

TProgram::~TProgram() {
    DeleteDestroyedViews();
    DeleteAll();
    // A view's destructor may itself destroy other views, so the graveyard is emptied again after
    // the tree is gone.
    DeleteDestroyedViews();
    Desktop_ = nullptr;
    // The globals are left alone when a newer program has already taken them over.
    if (Application == this) {
        Application = nullptr;
        Desktop = nullptr;
        MenuBar = nullptr;
        StatusLine = nullptr;
    }
    TheTopView = nullptr;
}

void TProgram::InitViews() {
    if (ViewsReady) return;
    // Set before the parts are built, so a call from a derived constructor makes the later one in
    // Run do nothing.
    ViewsReady = true;
    const TRect r = GetExtent();
    if (auto d = InitDeskTop(r)) Desktop = Desktop_ = Insert(std::move(d));
    if (auto s = InitStatusLine(r)) StatusLine = Insert(std::move(s));
    if (auto m = InitMenuBar(r)) MenuBar = Insert(std::move(m));
}

std::unique_ptr<TDeskTop> TProgram::InitDeskTop(TRect r) {
    // Leaves a row for the menu bar and one for the status line: an 80 by 25 screen gives rows 1
    // to 23.
    ++r.a.y;
    --r.b.y;
    return std::make_unique<TDeskTop>(r);
}

std::unique_ptr<TStatusLineBase> TProgram::InitStatusLine(TRect) { return nullptr; }

std::unique_ptr<TView> TProgram::InitMenuBar(TRect) { return nullptr; }

void TProgram::Run() {
    InitViews();
    Execute();
}

void TProgram::PutEvent(const TEvent& event) { Pending.push_back(event); }

void TProgram::GetEvent(TEvent& event) {
    // Freed only outside a dispatch, since a handler still on the stack may be running in a
    // destroyed view.
    if (Dispatching == 0) DeleteDestroyedViews();
    event = TEvent{};
    if (!Pending.empty()) {
        event = Pending.front();
        Pending.pop_front();
    } else {
        // Input that already waits is taken without a flush, so a burst of keys is not slowed by
        // drawing to the terminal.
        std::optional<TInputEvent> in = Terminal.Poll(0);
        if (!in) {
            Idle();
            FlushNow();
            int timeout = -1;
            // Never negative, as -1 stands for no time limit: with AutoAt at 1400 and the clock at
            // 1250 it waits 150 ms, and when overdue 0.
            if (MouseButtons) timeout = int(std::max<std::int64_t>(0, AutoAt - Terminal.NowMs()));
            in = Terminal.Poll(timeout);
        }
        if (in) {
            Translate(*in, event);
        } else if (MouseButtons && Terminal.NowMs() >= AutoAt) {
            event.what = evMouseAuto;
            event.mouse.where = MouseWhere;
            event.mouse.buttons = MouseButtons;
            // Counted from now, not from the missed time, so a slow handler is not followed by a
            // burst of repeats.
            AutoAt = Terminal.NowMs() + kAutoRepeatMs;
        }
    }
    if (StatusLine && ((event.what & evKeyDown) ||
                       ((event.what & evMouseDown) && FirstThat([&](const TView* v) {
                                                          return v->ContainsMouse(event);
                                                      }) == StatusLine)))
        StatusLine->HandleEvent(event);
}

void TProgram::Translate(const TInputEvent& in, TEvent& event) {
    switch (in.Kind) {
        case TInputKind::Key:
            event.what = evKeyDown;
            event.keyDown.keyCode = in.KeyCode;
            event.keyDown.controlKeyState = in.Shift;
            return;
        case TInputKind::MouseDown:
            event.what = evMouseDown;
            MouseButtons = in.Buttons;
            AutoAt = Terminal.NowMs() + kAutoDelayMs;
            break;
        case TInputKind::MouseUp:
            event.what = evMouseUp;
            // Reports the buttons let go; 0 releases them all. With 3 held, letting go of 1 leaves
            // 2, and the repeat goes on.
            MouseButtons = in.Buttons ? std::uint8_t(MouseButtons & ~in.Buttons) : 0;
            break;
        case TInputKind::MouseMove: event.what = evMouseMove; break;
        case TInputKind::MouseWheel:
            event.what = evMouseWheel;
            event.mouse.wheel = in.WheelDelta;
            break;
        // Resize and redraw are dealt with here and leave the event as evNothing.
        case TInputKind::Resize: SetScreenSize(); return;
        case TInputKind::Redraw: RepaintAll(); return;
    }
    event.mouse.where = {in.X, in.Y};
    event.mouse.buttons = in.Buttons;
    event.mouse.doubleClick = in.Double;
    event.mouse.controlKeyState = in.Shift;
    MouseWhere = event.mouse.where;
}

void TProgram::Idle() {
    if (StatusLine) StatusLine->Update();
    if (CommandSetChanged) {
        // Cleared before the broadcast, so a change made by a handler is announced at the next
        // idle time.
        CommandSetChanged = false;
        Message(this, evBroadcast, cmCommandSetChanged);
    }
}

void TProgram::HandleEvent(TEvent& event) {
    if (event.what == evKeyDown) {
        const TKeyCode k = event.keyDown.keyCode;
        if (k >= kbAlt1 && k <= kbAlt9 && (k & 0xFF) == 0) {
            // The key number is in the high byte: kbAlt1 + 0x200 gives window 3. The key stays
            // alive when no window answers.
            const long n = ((k - kbAlt1) >> 8) + 1;
            if (Message(Desktop_, evBroadcast, cmSelectWindowNum, nullptr, n)) ClearEvent(event);
        }
    }
    TGroup::HandleEvent(event);
    if (event.what == evCommand && event.message.command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

TPalette TProgram::GetPalette() const { return palettes::App; }

void TProgram::FlushNow() {
    // The cursor belongs to the innermost current view, and is hidden if another view covers its
    // cell.
    TView* v = this;
    while (auto* g = dynamic_cast<TGroup*>(v)) {
        if (!g->Current) break;
        v = g->Current;
    }
    const bool show = v != this && v->GetState(sfCursorVis | sfFocused) &&
                      v->IsCellVisible(v->Cursor.x, v->Cursor.y);
    const TPoint at = show ? v->MakeGlobal(v->Cursor) : TPoint{0, 0};
    // Frames are paced from their starts: a terminal slow to take one does
    // not hold the next back further.
    LastFlushMs = Terminal.NowMs();
    Terminal.Flush(Screen, show, at.x, at.y, show && (v->State & sfCursorIns));
}

void TProgram::FlushFrame() {
    if (LastFlushMs && Terminal.NowMs() - *LastFlushMs < kFrameMs) return;
    FlushNow();
}

void TProgram::SetScreenSize() {
    // The grid must have its new size first, because ChangeBounds draws into it.
    Screen.Resize(Terminal.Width(), Terminal.Height());
    // Every view is laid out from its home (see CalcBounds), so no series of
    // sizes in between changes what the last one shows.
    ChangeBounds(TRect(0, 0, Screen.Width, Screen.Height));
}

void TProgram::RepaintAll() {
    // From a blank grid, as after a resize: no cell keeps what it had.
    Screen.Resize(Screen.Width, Screen.Height);
    DrawView();
    Terminal.RequestFullRepaint();
}
