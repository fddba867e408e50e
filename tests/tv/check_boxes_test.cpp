// Check boxes in a dialog: drawing, Space, Up and Down, hot letters, clicks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/tv/tv_harness.h"
#include "tv/controls/check_boxes.h"
#include "tv/controls/input_line.h"
#include "tv/core/dialog.h"

using namespace tvtest;

namespace {

// Runs one dialog per table row: an input line and three check boxes start from the mask 0x5, a
// script of keys or clicks plays in the dialog, and the mask left in Value is compared with the
// row's. Bit 0 is the first item, so Space on it turns 0x5 into 0x4. Each row builds its own
// screen and dialog, so nothing carries over to the next.
TEST(CheckBoxes, KeysHotLettersAndClicksToggleTheirBits) {
    struct Case {
        const char* name;
        std::function<void(THeadlessTerminal&)> script;
        std::uint16_t value;
    } cases[] = {
        {"Space toggles the focused item", [](THeadlessTerminal& t) { t.Key(kbTab).Key(kbSpace); }, 0x4},
        {"Down, Space", [](THeadlessTerminal& t) { t.Key(kbTab).Key(kbDown).Key(kbSpace); }, 0x7},
        {"Down past the last stays on it",
         [](THeadlessTerminal& t) { t.Key(kbTab).Key(kbDown).Key(kbDown).Key(kbDown).Key(kbSpace); }, 0x1},
        {"Alt+W from the input line", [](THeadlessTerminal& t) { t.Key(kbAltW); }, 0x7},
        {"a plain w goes to the input line", [](THeadlessTerminal& t) { t.Key(TKeyCode('w')); }, 0x5},
        {"a plain c in the focused boxes", [](THeadlessTerminal& t) { t.Key(kbTab).Key(TKeyCode('c')); }, 0x4},
        {"a click on an item", [](THeadlessTerminal& t) { t.Click(6, 5); }, 0x7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFixture f(40, 12);
        auto d = std::make_unique<TDialog>(TRect(0, 0, 30, 9), "Options");
        TInputLine* line = d->Insert(std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 20));
        TCheckBoxes* boxes = d->Insert(std::make_unique<TCheckBoxes>(
            TRect(2, 3, 28, 6), std::vector<std::string>{"~C~ase", "~W~hole words", "~P~rompt"}));
        boxes->Value = 0x5;
        // Inserting the boxes made them current; one step forward wraps round to the input line,
        // so a Tab in a script leads to the boxes.
        d->SelectNext(false);
        std::vector<std::string> rows;
        // Queued ahead of the case's own keys, so the rows show the starting mask 0x5 with the
        // middle item clear.
        f.Term.Then([&] { rows = f.Term.Rows(); });
        c.script(f.Term);
        ExecScript(d.get());
        EXPECT_EQ(boxes->Value, c.value);
        EXPECT_EQ(rows[4], "║  [X] Case                  ║░░░░░░░░░░");
        EXPECT_EQ(rows[5], "║  [ ] Whole words           ║░░░░░░░░░░");
        EXPECT_EQ(rows[6], "║  [X] Prompt                ║░░░░░░░░░░");
        // A plain c is typed with the boxes focused, so it toggles an item and leaves no text
        // here.
        EXPECT_EQ(line->Data, std::string(c.name).find("plain w") != std::string::npos ? "w" : "");
    }
}

}  // namespace
