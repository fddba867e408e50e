// The demo's screens, headless: every window, dialog, message and menu in
// the colours it means (never the error attribute), the list's focus bar,
// the window keys, and the layout after a storm of sizes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "examples/tvdemo/demo_app.h"
#include "examples/tvdemo/demo_commands.h"
#include "examples/tvdemo/demo_editor.h"
#include "examples/tvdemo/demo_gadgets.h"
#include "tests/tv/tv_harness.h"
#include "tv/core/window.h"

using namespace tvtest;

namespace {

// Runs the whole demo program on an 80 by 25 headless screen and checks colours, the list's focus,
// window keys and the picture after resizing. A test queues keys and commands on Term, and Run
// plays them until the script ends, even with a dialog or menu still open. Term is declared before
// App because App is built on it and has to be destroyed first. ErrorCells reads the screen as it
// is at the call, so it belongs in a Then step.
struct TDemoFixture {
    THeadlessTerminal Term{80, 25};
    TDemoApp App{Term};
    void Run() { RunScript(App); }
    // The cells that show the error attribute, as "x,y" (none wanted).
    std::vector<std::string> ErrorCells() const {
        std::vector<std::string> at;
        // Reads the grid's current size instead of 80 by 25, so it fits a resized screen and
        // yields an empty list for one without cells.
        const TScreenBuffer& g = Term.Grid();
        for (int y = 0; y < g.Height; ++y)
            for (int x = 0; x < g.Width; ++x)
                if (g.At(x, y).Attr == kErrorAttr) at.push_back(std::to_string(x) + "," + std::to_string(y));
        return at;
    }
};

// Only posts the command; the program's loop handles it after the calling step has returned. A key
// queued behind that step therefore reaches the dialog the command opened.
void Command(TCommand c) { Application->PutEvent(TEvent::Command(c)); }

// Each case gets a fresh program, so windows left open by one cannot hide or colour cells in the
// next.
TEST(Demo, NoScreenShowsTheErrorColour) {
    struct Case {
        const char* Name;
        std::function<void(THeadlessTerminal&)> Open;
    };
    const std::vector<Case> cases = {
        {"start", [](auto&) {}},
        {"text window", [](auto& t) { t.Key(kbF3); }},
        {"list window", [](auto& t) { t.Key(kbF4); }},
        {"list window behind", [](auto& t) { t.Key(kbF4).Key(kbF6); }},
        {"form", [](auto& t) { t.Key(kbF2); }},
        {"form, second field", [](auto& t) { t.Key(kbF2).Key(kbTab).Type("abc"); }},
        {"about", [](auto& t) { t.Then([] { Command(cmAbout); }); }},
        {"warning", [](auto& t) { t.Then([] { Command(cmShowWarning); }); }},
        {"error", [](auto& t) { t.Then([] { Command(cmShowError); }); }},
        {"information", [](auto& t) { t.Then([] { Command(cmShowInformation); }); }},
        {"confirmation", [](auto& t) { t.Then([] { Command(cmShowConfirmation); }); }},
        {"file menu", [](auto& t) { t.Key(kbF10).Key(kbDown); }},
        {"windows menu", [](auto& t) { t.Key(kbF10).Key(kbLeft).Key(kbDown); }},
        {"moving a window", [](auto& t) { t.Key(kbCtrlF5).Key(kbLeft); }},
        {"zoomed", [](auto& t) { t.Key(kbF5); }},
        {"tools menu", [](auto& t) { t.Key(kbF10).Key(kbLeft).Key(kbLeft).Key(kbDown); }},
        {"file dialog", [](auto& t) { t.Then([] { Command(cmFileDialog); }); }},
        {"file dialog, the list", [](auto& t) { t.Then([] { Command(cmFileDialog); }).Key(kbTab); }},
        {"calculator", [](auto& t) { t.Then([] { Command(cmCalculator); }).Type("12+3="); }},
        {"calendar", [](auto& t) { t.Then([] { Command(cmCalendar); }); }},
        {"list and calendar", [](auto& t) { t.Key(kbF4).Then([] { Command(cmCalendar); }); }},
        {"editor menu", [](auto& t) { t.Key(kbF10).Key(kbLeft).Key(kbDown); }},
        {"new editor, text selected",
         [](auto& t) { t.Then([] { Command(cmNew); }).Type("gear train").Key(kbLeft, kbShift).Key(kbLeft, kbShift); }},
        {"clipboard", [](auto& t) { t.Then([] { Command(cmShowClipboard); }); }},
        {"find dialog", [](auto& t) { t.Then([] { Command(cmNew); }).Then([] { Command(cmFind); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDemoFixture f;
        c.Open(f.Term);
        // A value that cannot pass: if the program ended before the last step, the list would keep
        // it and the comparison would fail. An empty start would look like success.
        std::vector<std::string> errors = {"not reached"};
        // Queued behind the steps of Open, so the cells are read while the window, menu or dialog
        // is still on the screen.
        f.Term.Then([&] { errors = f.ErrorCells(); });
        f.Run();
        EXPECT_EQ(errors, std::vector<std::string>{});
    }
}

// Down moves the focus from the first line to the second, so screen row 4 must differ from rows 3
// and 5. The attributes are compared with each other and not with fixed values, which leaves the
// choice of colours free.
TEST(Demo, TheListShowsItsFocusBar) {
    TDemoFixture f;
    std::vector<std::uint8_t> rows;
    std::string first;
    f.Term.Key(kbF4).Key(kbDown).Then([&] {
        // The list window is at (4, 1) of the desktop: its rows from screen row 3.
        first = f.Term.Row(3);
        for (int y = 3; y <= 5; ++y) rows.push_back(f.Term.AttrAt(6, y));
    });
    f.Run();
    EXPECT_NE(first.find("00001"), std::string::npos) << first;
    // Stops here if the step did not run, since the lines below index into rows.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], rows[2]);  // the others alike
    EXPECT_NE(rows[1], rows[0]);  // the second line, focused, stands out
}

// Relies on the demo starting with at least two windows and the current view being one of them,
// since the cast is unchecked. The bounds are taken before the script runs, so the second F5 has
// to bring back exactly the layout of the start.
TEST(Demo, F5ZoomsAndShiftF6GoesToThePreviousWindow) {
    TDemoFixture f;
    auto* front = static_cast<TWindow*>(Desktop->Current);
    const TRect home = front->GetBounds();
    TRect zoomed;
    TView* afterPrev = nullptr;
    f.Term.Key(kbF5).Then([&] { zoomed = front->GetBounds(); }).Key(kbF5).Key(kbShiftF6).Then([&] {
        afterPrev = Desktop->Current;
    });
    f.Run();
    EXPECT_EQ(zoomed, Desktop->GetExtent());
    EXPECT_EQ(front->GetBounds(), home);
    // Null means that the step was not reached or no window was current; either would make the
    // comparison with front below pass for nothing.
    ASSERT_NE(afterPrev, nullptr);
    EXPECT_NE(afterPrev, front);
    EXPECT_EQ(Desktop->IndexOf(front), 1);  // just in front of the background
}

// The list window and the form stay open through all the sizes, among them no cells at all and one
// larger than the start. Views squeezed by 10 by 3 must return to their old places, so bounds cut
// to a small screen may not replace the wanted ones for good.
TEST(Demo, EveryWindowAndTheFormComeBackAfterAStormOfSizes) {
    TDemoFixture f;
    TScreenBuffer before, after;
    f.Term.Key(kbF4).Key(kbF2).Then([&] { before = f.Term.Grid(); });
    const int sizes[][2] = {{1, 1}, {80, 2}, {40, 12}, {20, 5}, {10, 3}, {60, 12}, {0, 0}, {133, 41}, {79, 24}};
    for (auto [w, h] : sizes) f.Term.Resize(w, h);
    f.Term.Resize(80, 25).Then([&] { after = f.Term.Grid(); });
    f.Run();
    // Compares whole cells, so a wrong colour fails as well as a wrong character.
    EXPECT_TRUE(after.Cells == before.Cells);
}

}  // namespace
