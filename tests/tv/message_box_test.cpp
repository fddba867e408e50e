// Message boxes: titles, buttons, results, size and place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.h"
#include "tests/tv/tv_harness.h"
#include "tv/controls/message_box.h"

using namespace tvtest;

namespace {

// One row opens a box once for each key in keys and once more for Enter, which the test adds
// itself, so a row leaves Enter out of keys and gives its result in onEnter. The names in buttons
// must appear on the screen in the order given.
struct BoxCase {
    std::uint16_t flags;
    const char* title;
    std::vector<const char*> buttons;  // in order from the left
    TCommand onEnter;                  // the first button
    std::vector<std::pair<TKeyCode, TCommand>> keys;
};

// The low digit of the flags picks the title and the higher digits the buttons: 0x0302 shares its
// title with 0x0402 but shows Yes and No in place of OK. Esc gives cmCancel even where the box has
// no Cancel button.
TEST(MessageBox, TitleButtonsAndResultForEachFlagSet) {
    const BoxCase cases[] = {
        {0x0402, "Information", {"OK"}, cmOK, {{kbEsc, cmCancel}, {TKeyCode('k'), cmOK}}},
        {0x0401, "Error", {"OK"}, cmOK, {{kbEsc, cmCancel}, {kbAltK, cmOK}}},
        {0x0403, "Confirm", {"OK"}, cmOK, {{kbEsc, cmCancel}}},
        {0x0302,
         "Information",
         {"Yes", "No"},
         cmYes,
         {{kbEsc, cmCancel},
          {TKeyCode('n'), cmNo},
          {TKeyCode('y'), cmYes},
          {kbAltN, cmNo},
          {0xAD, cmYes},
          {0xE2, cmNo}}},
        {mfWarning | mfOKButton | mfCancelButton, "Warning", {"OK", "Cancel"}, cmOK, {{TKeyCode('c'), cmCancel}}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.title);
        // The cases are const, so Enter goes into a copy.
        std::vector<std::pair<TKeyCode, TCommand>> keys = c.keys;
        keys.insert(keys.begin(), {kbEnter, c.onEnter});
        for (auto [key, expected] : keys) {
            SCOPED_TRACE(key);
            // One key closes the box, so each key needs a program and a box of its own.
            TFixture f(60, 16);
            std::string title, buttons;
            // Queued before the key because the box is gone by the time MessageBox returns; its
            // rows must be read while it is still open.
            f.Term.Then([&] {
                // The box: 40 x 7, centred in the 60 x 14 desktop: screen rows 4-10.
                title = f.Term.Row(4);
                buttons = f.Term.Row(8);
            });
            f.Term.Key(key);
            EXPECT_EQ(MessageBox("\x03Посчитаем ?"_cp, c.flags), expected);
            EXPECT_NE(title.find(std::string(" ") + c.title + " "), std::string::npos) << title;
            // Each search starts where the last name was found, which checks the order from left
            // to right. After a miss, at is npos and the names that follow fail too.
            std::size_t at = 0;
            for (const char* name : c.buttons) {
                at = buttons.find(std::string(" ") + name + " ", at);
                EXPECT_NE(at, std::string::npos) << name << " in " << buttons;
            }
        }
    }
}

// The bounds are worked out from a desktop size alone, so no screen is needed. The \r that ends
// the first text counts as a second line: 2 + 6 = 8 rows, 7 to 15.
TEST(MessageBox, IsSizedToItsTextAndCentred) {
    const TPoint desk{80, 23};
    // One short line: the smallest box, 40 wide, text + 6 high.
    EXPECT_EQ(MessageBoxBounds("\x03Посчитаем ?\r"_cp, 0x0302, desk), TRect(20, 7, 60, 15));
    // A 60-character line makes it 65 wide.
    const std::string longLine(60, 'x');
    // 60 + 5 = 65 columns, and (80 - 65) / 2 = 7 on the left; one line gives 7 rows, and (23 - 7)
    // / 2 = 8 above.
    EXPECT_EQ(MessageBoxBounds(longLine, 0x0402, desk), TRect(7, 8, 72, 15));
    // Four lines.
    EXPECT_EQ(MessageBoxBounds("a\rb\rc\rd", 0x0402, desk), TRect(20, 6, 60, 16));
    // A long text wraps to a narrower desktop...
    const std::string words = "word word word word word word word word word word word word";
    // The words take 59 columns and the 50 wide box has room for 45, so they need two lines: 2 + 6
    // = 8 rows.
    EXPECT_EQ(MessageBoxBounds(words, 0x0402, TPoint{50, 23}), TRect(0, 7, 50, 15));
    // ...but the box keeps its own smallest size on a smaller one and is
    // clipped there, centred across and with its title on the desktop.
    EXPECT_EQ(MessageBoxBounds(words, 0x0402, TPoint{30, 23}), TRect(-5, 7, 35, 15));
    // Across, the origin may go negative: (0 - 40) / 2 = -20. Down, it stops at 0, or the title
    // row would be lost.
    EXPECT_EQ(MessageBoxBounds(words, 0x0A02, TPoint{0, 0}), TRect(-20, 0, 20, 8));
    // Here the flags ask for more buttons than 40 columns hold, so the box is 52 wide; (25 - 52) /
    // 2 is -13, rounded towards zero.
    EXPECT_EQ(MessageBoxBounds("a", 0x0F02, TPoint{25, 5}), TRect(-13, 0, 39, 7));
}

// Compares the whole screen, so a stray character outside the box fails too. The desktop is rows 1
// to 9, which puts the 7 row box at rows 2 to 8. Colours are not compared.
TEST(MessageBox, TheWholeBox) {
    TFixture f(44, 11);
    std::vector<std::string> rows;
    f.Term.Then([&] { rows = f.Term.Rows(); }).Key(kbEsc);
    EXPECT_EQ(MessageBox("\x03"
                         "Hет памяти !!!"_cp,
                         mfError | mfOKButton),
              cmCancel);
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "                                            ",
                        "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
                        "░░╔═[■]═══════════ Error ════════════════╗░░",
                        "░░║                                      ║░░",
                        "░░║            Hет памяти !!!            ║░░",
                        "░░║                                      ║░░",
                        "░░║                  OK   ▄              ║░░",
                        "░░║                ▀▀▀▀▀▀▀▀              ║░░",
                        "░░╚══════════════════════════════════════╝░░",
                        "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
                        "                                            ",
                    }));
}

}  // namespace
