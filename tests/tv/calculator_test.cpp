// The calculator: key sequences and what the display shows, the window's
// look, and the buttons under the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.h"
#include "tests/tv/tv_harness.h"
#include "tv/gadgets/calculator.h"

using namespace tvtest;

namespace {

struct CalcCase {
    const char* keys;  // C clears, B is Backspace, _ the sign
    const char* display;
};

std::string Press(std::string_view keys) {
    TCalcEngine e;
    for (char k : keys) e.Key(k == 'B' ? TCalcEngine::kBack : k);
    return e.Display();
}

TEST(CalcEngine, KeySequencesAndTheirDisplays) {
    const CalcCase cases[] = {
        {"", "0"},
        {"007", "7"},
        {"12.5", "12.5"},
        {"1..2", "1.2"},
        {".5", "0.5"},
        {"2+3=", "5"},
        {"2+3*4=", "20"},   // left to right, no precedence
        {"2+3*4==", "20"},  // = repeats nothing
        {"10-4-3=", "3"},
        {"7/2=", "3.5"},
        {"1/3=", "0.33333333333333"},  // the leading 0 takes one of the 15 places
        {"2/3=", "0.66666666666667"},
        {"0.1+0.2=", "0.3"},
        {"5_", "-5"},
        {"5__", "5"},
        {"0_", "0"},
        {"3-8=", "-5"},
        {"3-8=_", "5"},
        {"2*3=+1=", "7"},
        {"2+3=4", "4"},  // a digit after = starts anew
        {"2+3=4+1=", "5"},
        {"2+*3=", "6"},  // the second operator replaces the first
        {"5+=", "5"},
        {"8-+2=", "10"},
        {"200+%", "200"},
        {"200+10%", "220"},  // + and -: a percentage of the first operand
        {"200-10%", "180"},
        {"200*10%", "20"},  // otherwise a hundredth
        {"50%", "0.5"},
        {"123B", "12"},
        {"1BB", "0"},
        {"5_B", "0"},  // no minus zero, and the next number is positive
        {"5_B3", "3"},
        {"2+3=B", "5"},  // a result is not edited
        {"1.5B", "1."},
        {"123456789012345", "123456789012345"},
        {"1234567890123456", "123456789012345"},  // at most 15 digits
        {"0.00000000000001", "0.00000000000001"},
        {"1/0=", "Error"},
        {"1/0", "0"},  // the division only happens at the next operator
        {"5/0+", "Error"},
        {"1/0=7", "Error"},  // until cleared
        {"1/0=_", "Error"},
        {"1/0=C", "0"},
        {"1/0=C2+2=", "4"},
        {"999999999999999*10=", "Error"},  // overflow
        {"999999999999999+1=", "Error"},
        {"999999999999999.", "999999999999999."},
        {"99999999999999.9*1=", "99999999999999.9"},
        {"12+C", "0"},
        {"12+C3=", "3"},  // C forgets the pending operation
    };
    for (const CalcCase& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(Press(c.keys), c.display);
    }
}

TEST(CalcEngine, UnknownKeysAreLeftOver) {
    TCalcEngine e;
    EXPECT_FALSE(e.Key('x'));
    EXPECT_TRUE(e.Key('7'));
    EXPECT_EQ(e.Display(), "7");
}

TEST(Calculator, WindowDisplayAndKeyboard) {
    TFixture f(40, 18);
    auto* calc = Desktop->Insert(std::make_unique<TCalculator>());
    EXPECT_EQ(calc->GetBounds(), TRect(0, 0, 30, 15));
    std::vector<std::string> rows;
    f.Term.Type("12")
        .Key(kbBack)
        .Type("5,5*2")
        .Key(kbEnter)
        .Then([&] { rows = f.Term.Rows(); })
        .Type("_")
        .Then([&] { EXPECT_NE(f.Term.Row(3).find(" -31 "), std::string::npos) << f.Term.Row(3); })
        .Type("/0=")
        .Then([&] { EXPECT_NE(f.Term.Row(3).find(" Error "), std::string::npos) << f.Term.Row(3); })
        .Key(kbEsc)
        .Then([&] { EXPECT_NE(f.Term.Row(3).find("     0 "), std::string::npos) << f.Term.Row(3); })
        .Type("7")
        .Type("с"_cp)  // the Russian layout's key for C clears too
        .Then([&] { EXPECT_EQ(calc->Display->Engine.Display(), "0"); });
    RunScript(*f.App);
    // 15.5 * 2, right-aligned in the display; the classic layout below it.
    ASSERT_GE(rows.size(), 15u);
    EXPECT_NE(rows[1].find(" Calculator "), std::string::npos) << rows[1];
    EXPECT_NE(rows[3].find("31 "), std::string::npos) << rows[3];
    const std::vector<std::vector<std::string>> labels = {
        {"C", "←", "%", "+/-"}, {"7", "8", "9", "/"}, {"4", "5", "6", "*"}, {"1", "2", "3", "-"}, {"0", ".", "=", "+"}};
    for (std::size_t r = 0; r < labels.size(); ++r) {
        const std::string& row = rows[5 + 2 * r];
        std::size_t at = 0;
        for (const std::string& label : labels[r]) {
            at = row.find(label, at);
            EXPECT_NE(at, std::string::npos) << label << " in " << row;
        }
    }
}

TEST(Calculator, ButtonsWorkByTheMouseAndLeaveTheFocusOnTheDisplay) {
    TFixture f(40, 18);
    auto* calc = Desktop->Insert(std::make_unique<TCalculator>());
    // Button i sits at desktop (3 + 6 * column, 4 + 2 * row); the screen is a row lower.
    const auto at = [](int column, int row) { return std::pair{3 + 6 * column + 2, 4 + 2 * row + 1}; };
    const std::pair<int, int> presses[] = {at(1, 1), at(1, 3), at(3, 4),
                                           at(0, 2), at(2, 4), at(3, 0)};  // 8 2 + 4 = +/-
    for (auto [x, y] : presses) f.Term.Click(x, y);
    f.Term.Then([&] {
        EXPECT_EQ(calc->Display->Engine.Display(), "-86");
        EXPECT_EQ(calc->Current, calc->Display);
    });
    f.Term.Click(at(0, 0).first, at(0, 0).second).Then([&] { EXPECT_EQ(calc->Display->Engine.Display(), "0"); });
    RunScript(*f.App);
}

TEST(Calculator, TwoAtOnceKeepTheirOwnDisplays) {
    TFixture f(80, 25);
    auto* a = Desktop->Insert(std::make_unique<TCalculator>());
    auto* b = Desktop->Insert(std::make_unique<TCalculator>());
    b->MoveTo(40, 0);
    // Each has the help context the program gives it, though the display has the focus.
    a->HelpCtx = 2001;
    EXPECT_EQ(a->GetHelpCtx(), 2001);
    // A click on a's frame brings it to the front and takes the keys there.
    f.Term.Type("9").Click(20, 1).Type("42");
    RunScript(*f.App);
    EXPECT_EQ(b->Display->Engine.Display() + " " + a->Display->Engine.Display(), "9 42");
    EXPECT_EQ(Desktop->GetHelpCtx(), 2001);
}

}  // namespace
