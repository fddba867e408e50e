// The program: quitting, inserting windows, the cursor, mouse repeats and
// the status line's first look at input.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "tests/tv/tv_harness.h"
#include "tv/controls/button.h"
#include "tv/core/dialog.h"
#include "tv/core/window.h"

using namespace tvtest;

namespace {

// Refuses to close the first `refusals` times it is asked.
class TStubborn : public TWindow {
public:
    TStubborn(int refusals) : TWindow(TRect(0, 0, 20, 6), "S", 1), Refusals(refusals) {}
    bool Valid(TCommand c) override {
        if (c == cmQuit && Refusals > 0) {
            --Refusals;
            ++Asked;
            return false;
        }
        return TWindow::Valid(c);
    }
    int Refusals;
    int Asked = 0;
};

TEST(Program, QuitAsksEveryWindowAndGoesOnWhenOneRefuses) {
    TFixture f(30, 10);
    auto* w = Desktop->Insert(std::make_unique<TStubborn>(1));
    bool stillRunning = false;
    f.Term.Then([] { Application->PutEvent(TEvent::Command(cmQuit)); }).Then([&] { stillRunning = true; }).Then([] {
        Application->PutEvent(TEvent::Command(cmQuit));
    });
    EXPECT_FALSE(RunScript(*f.App));  // Run returned: the loop ended
    EXPECT_TRUE(stillRunning);
    EXPECT_EQ(w->Asked, 1);
}

class TCountingApp : public TApplication {
public:
    using TApplication::TApplication;
    void OutOfMemory() override { ++OutOfMemoryCalls; }
    bool LowMemory() override { return Low; }
    int OutOfMemoryCalls = 0;
    bool Low = false;
};

class TInvalid : public TWindow {
public:
    TInvalid() : TWindow(TRect(0, 0, 20, 6), "I", 0) {}
    bool Valid(TCommand c) override { return c != cmValid; }
};

TEST(Program, InsertWindowRefusesInvalidViewsAndReportsLowMemory) {
    THeadlessTerminal term(40, 12);
    TCountingApp app(term);
    app.InitViews();
    auto centred = std::make_unique<TWindow>(TRect(0, 0, 20, 6), "C", 1);
    centred->Options |= ofCentered;
    TWindow* w = app.InsertWindow(std::move(centred));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetBounds(), TRect(10, 2, 30, 8));  // the desktop is 40 x 10
    EXPECT_EQ(Desktop->Current, w);

    // Refused by its Valid: not inserted, nothing else changes.
    EXPECT_EQ(app.InsertWindow(std::make_unique<TInvalid>()), nullptr);
    EXPECT_EQ(app.OutOfMemoryCalls, 0);
    EXPECT_EQ(Desktop->Views().size(), 2u);
    EXPECT_EQ(Desktop->Current, w);

    app.Low = true;
    EXPECT_EQ(app.InsertWindow(std::make_unique<TWindow>(TRect(0, 0, 20, 6), "L", 2)), nullptr);
    EXPECT_EQ(app.OutOfMemoryCalls, 1);
    app.Low = false;

    auto none = app.ValidView([]() -> std::unique_ptr<TWindow> { throw std::bad_alloc(); });
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(app.OutOfMemoryCalls, 2);
    EXPECT_EQ(Desktop->Views().size(), 2u);  // the background and the centred window
}

// Shows the cursor at (2, 0) of itself.
class TCursorView : public TView {
public:
    explicit TCursorView(const TRect& r) : TView(r) {
        Options |= ofSelectable;
        SetCursor(2, 0);
        ShowCursor();
    }
};

TEST(Program, TheCursorShowsWhereTheFocusedViewPutsItUnlessSomethingCoversIt) {
    TFixture f(30, 10);
    auto* w = Desktop->Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 6), "W", 1));
    TView* v = w->Insert(std::make_unique<TCursorView>(TRect(1, 1, 10, 2)));
    std::vector<std::string> seen;
    auto look = [&] {
        seen.push_back(std::to_string(f.Term.CursorVisible) + "@" + std::to_string(f.Term.CursorX) + "," +
                       std::to_string(f.Term.CursorY) + (f.Term.CursorInsert ? "i" : ""));
    };
    f.Term.Then(look)
        .Then([&] { v->BlockCursor(); })
        .Then(look)
        .Then([&] { Desktop->Insert(std::make_unique<TWindow>(TRect(2, 1, 22, 7), "Over", 2)); })
        .Then([&] { w->Select(); })
        .Then(look)
        .Then([&] { v->HideCursor(); })
        .Then(look);
    RunScript(*f.App);
    // The window is at screen row 1; the view at (1, 1) of it; the cursor 2 in.
    EXPECT_EQ(seen, (std::vector<std::string>{"1@3,2", "1@3,2i", "1@3,2i", "0@0,0"}));
}

TEST(Program, TheCursorHidesWhenTheFocusedViewIsCovered) {
    TFixture f(30, 10);
    auto* w = Desktop->Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 6), "W", 1));
    w->Insert(std::make_unique<TCursorView>(TRect(1, 1, 10, 2)));
    // Not selectable, so the window keeps the focus, but covers the cursor.
    auto cover = std::make_unique<TView>(TRect(0, 0, 8, 4));
    Desktop->Insert(std::move(cover));
    bool visible = true;
    f.Term.Then([&] { visible = f.Term.CursorVisible; });
    RunScript(*f.App);
    EXPECT_FALSE(visible);
}

// Counts the mouse events that reach it.
class TMouseProbe : public TView {
public:
    explicit TMouseProbe(const TRect& r) : TView(r) { EventMask |= evMouse; }
    void HandleEvent(TEvent& e) override {
        if (e.what & evMouse) {
            Seen.push_back(e.what == evMouseAuto    ? "auto"
                           : e.what == evMouseWheel ? "wheel" + std::to_string(e.mouse.wheel)
                           : e.what == evMouseDown  ? "down"
                           : e.what == evMouseUp    ? "up"
                                                    : "move");
            ClearEvent(e);
        }
    }
    std::vector<std::string> Seen;
};

TEST(Program, AHeldButtonRepeatsAndTheWheelGoesToTheViewUnderTheMouse) {
    TFixture f(30, 10);
    auto* p = Desktop->Insert(std::make_unique<TMouseProbe>(TRect(0, 0, 10, 5)));
    f.Term.MouseDown(2, 2)
        .Wait(TProgram::kAutoDelayMs - 1)
        .Wait(2)                                // the first repeat
        .Wait(TProgram::kAutoRepeatMs * 2 + 1)  // two more
        .MouseUp(2, 2)
        .Wait(1000)  // released: no more
        .Wheel(3, 3, 2)
        .Wheel(20, 3, 1);  // outside the probe
    RunScript(*f.App);
    EXPECT_EQ(p->Seen, (std::vector<std::string>{"down", "auto", "auto", "auto", "up", "wheel2"}));
}

TEST(Program, TheStatusLineSeesAMouseDownOnItBeforeTheModalView) {
    struct TStatus : TStatusLineBase {
        using TStatusLineBase::TStatusLineBase;
        void Update() override {}
        void HandleEvent(TEvent& e) override {
            if (e.what == evMouseDown) e = TEvent::Command(cmCancel);
        }
    };
    struct TApp : TApplication {
        using TApplication::TApplication;
        std::unique_ptr<TStatusLineBase> InitStatusLine(TRect r) override {
            r.a.y = r.b.y - 1;
            return std::make_unique<TStatus>(r);
        }
    };
    THeadlessTerminal term(30, 10);
    TApp app(term);
    app.InitViews();
    TDialog d(TRect(0, 0, 20, 6), "D");
    term.Click(5, 3).MouseDown(5, 9);  // inside the dialog: nothing; on the status line: cancel
    EXPECT_EQ(Desktop->ExecView(&d), cmCancel);
    EXPECT_TRUE(term.ScriptDone());
}

TEST(Program, ExecuteDialogMovesDataInAndOutUnlessCancelled) {
    // A view with one int of data.
    struct TNumber : TView {
        using TView::TView;
        std::size_t DataSize() override { return sizeof(int); }
        void GetData(void* rec) override { *static_cast<int*>(rec) = Value; }
        void SetData(const void* rec) override { Value = *static_cast<const int*>(rec); }
        int Value = 0;
    };
    struct Case {
        TKeyCode Key;
        TCommand Result;
        int First;  // data[0] afterwards
    };
    for (const Case& c : {Case{kbEnter, cmOK, 70}, Case{kbEsc, cmCancel, 7}}) {
        SCOPED_TRACE(c.Key);
        TFixture f(30, 10);
        auto d = std::make_unique<TDialog>(TRect(0, 0, 20, 6), "D");
        auto* a = d->Insert(std::make_unique<TNumber>(TRect(1, 1, 2, 2)));
        d->Insert(std::make_unique<TButton>(TRect(2, 3, 12, 5), "O~K~", cmOK, bfDefault));
        auto* b = d->Insert(std::make_unique<TNumber>(TRect(1, 2, 2, 3)));
        int data[2] = {7, 9};
        f.Term.Then([&] {
            EXPECT_EQ(a->Value, 7);
            EXPECT_EQ(b->Value, 9);
            a->Value = 70;
        });
        f.Term.Key(c.Key);
        EXPECT_EQ(f.App->ExecuteDialog(std::move(d), data), c.Result);
        EXPECT_EQ(data[0], c.First);
        EXPECT_EQ(data[1], 9);
    }
}

// Records what the program asks of the terminal besides the grid.
class TRepaintTerminal : public THeadlessTerminal {
public:
    using THeadlessTerminal::THeadlessTerminal;
    void RequestFullRepaint() override { ++Requests; }
    int Requests = 0;
};

TEST(Program, ARedrawFromTheTerminalPaintsEveryCellAgain) {
    TRepaintTerminal term(30, 10);
    TApplication app(term);
    app.InitViews();
    Desktop->Insert(std::make_unique<TWindow>(TRect(2, 1, 24, 7), "W", 1));
    TScreenBuffer drawn, again;
    int requests = 0;
    term.Then([&] {
            drawn = term.Grid();
            // Whatever the grid holds now (the screen was lost) is drawn over.
            for (TScreenCell& c : app.Screen.Cells) c = TScreenCell{'#', 0x4E};
            requests = term.Requests;
        })
        .Input(TInputEvent{.Kind = TInputKind::Redraw})
        .Then([&] { again = term.Grid(); });
    RunScript(app);
    EXPECT_TRUE(again.Cells == drawn.Cells);
    EXPECT_EQ(term.Requests, requests + 1);
}

// A long operation's flushes: at most one a frame, on the terminal's clock;
// the grid held back meanwhile goes out with the next flush of either kind.
TEST(Program, FlushFrameSendsAtMostOneGridAFrame) {
    THeadlessTerminal term(10, 2);
    TApplication app(term);
    app.FlushFrame();  // nothing went out before: at once
    EXPECT_EQ(term.Flushes, 1);
    auto step = [&](char c, int afterMs) {
        term.SleepMs(afterMs);
        app.Screen.At(0, 0) = TScreenCell{std::uint8_t(c), 0x07};
        app.FlushFrame();
        return std::pair{term.Flushes, char(term.Grid().At(0, 0).Char)};
    };
    EXPECT_EQ(step('a', 5), std::pair(1, ' '));
    EXPECT_EQ(step('b', TProgram::kFrameMs - 6), std::pair(1, ' '));
    EXPECT_EQ(step('c', 1), std::pair(2, 'c'));  // a frame after the last one out
    EXPECT_EQ(step('d', 0), std::pair(2, 'c'));
    app.FlushNow();  // at once, whatever the time
    EXPECT_EQ(term.Flushes, 3);
    EXPECT_EQ(term.Grid().At(0, 0).Char, 'd');
    EXPECT_EQ(step('e', TProgram::kFrameMs - 1), std::pair(3, 'd'));  // counted from FlushNow
    EXPECT_EQ(step('f', 1), std::pair(4, 'f'));
}

}  // namespace
