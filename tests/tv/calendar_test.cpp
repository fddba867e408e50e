// The calendar: whole months on the screen, leap years, moving between
// months by keys, arrows and the wheel, today's mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tv/tv_harness.h"
#include "tv/gadgets/calendar.h"

using namespace tvtest;

namespace {

// The view's eight rows for a month, as the screen shows them.
std::vector<std::string> MonthRows(TDate today) {
    // A new fixture for each month, so nothing drawn for one case can show through in the next.
    TFixture f(30, 14);
    Desktop->Insert(std::make_unique<TCalendar>(today));
    std::vector<std::string> rows;
    f.Term.Then([&] {
        // The window's frame takes screen row 1 and column 0, so the view fills rows 2-9 and
        // columns 1-20. Cols counts screen columns; a plain substr would go wrong on the title
        // line, where ▲ and ▼ are several bytes each.
        for (int y = 2; y < 10; ++y) rows.push_back(Cols(f.Term.Row(y), 1, 20));
    });
    RunScript(*f.App);
    return rows;
}

// The rows are the title, the weekday names and six weeks, each 20 columns wide: seven two-digit
// days with six spaces between them. Weeks that a month does not need are expected as blanks, not
// left out.
struct MonthCase {
    TDate today;
    std::vector<std::string> rows;
};

TEST(Calendar, MonthsAsShown) {
    // 1900 and 2100 divide by 100 but not by 400, so their February has 28 days; 2000 divides by
    // 400 and has 29.
    const MonthCase cases[] = {
        {{1900, 2, 10},
         {" February 1900 ▲  ▼ ", "Su Mo Tu We Th Fr Sa", "             1  2  3", " 4  5  6  7  8  9 10",
          "11 12 13 14 15 16 17", "18 19 20 21 22 23 24", "25 26 27 28         ", "                    "}},
        {{2000, 2, 29},
         {" February 2000 ▲  ▼ ", "Su Mo Tu We Th Fr Sa", "       1  2  3  4  5", " 6  7  8  9 10 11 12",
          "13 14 15 16 17 18 19", "20 21 22 23 24 25 26", "27 28 29            ", "                    "}},
        {{2100, 2, 1},
         {" February 2100 ▲  ▼ ", "Su Mo Tu We Th Fr Sa", "    1  2  3  4  5  6", " 7  8  9 10 11 12 13",
          "14 15 16 17 18 19 20", "21 22 23 24 25 26 27", "28                  ", "                    "}},
        // Six weeks: the first on a Saturday, 31 days.
        {{2022, 10, 5},
         {"  October 2022 ▲  ▼ ", "Su Mo Tu We Th Fr Sa", "                   1", " 2  3  4  5  6  7  8",
          " 9 10 11 12 13 14 15", "16 17 18 19 20 21 22", "23 24 25 26 27 28 29", "30 31               "}},
        // Four weeks exactly: February 2015 starts on a Sunday.
        {{2015, 2, 14},
         {" February 2015 ▲  ▼ ", "Su Mo Tu We Th Fr Sa", " 1  2  3  4  5  6  7", " 8  9 10 11 12 13 14",
          "15 16 17 18 19 20 21", "22 23 24 25 26 27 28", "                    ", "                    "}},
        {{2026, 9, 1},
         {"September 2026 ▲  ▼ ", "Su Mo Tu We Th Fr Sa", "       1  2  3  4  5", " 6  7  8  9 10 11 12",
          "13 14 15 16 17 18 19", "20 21 22 23 24 25 26", "27 28 29 30         ", "                    "}},
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.today.Year << "-" << c.today.Month);
        EXPECT_EQ(MonthRows(c.today), c.rows);
    }
}

TEST(Calendar, WindowTitleAndTodayHighlighted) {
    TFixture f(30, 14);
    auto* cal = Desktop->Insert(std::make_unique<TCalendar>(TDate{2026, 12, 23}));
    // The 20 x 8 view plus one frame cell on each side.
    EXPECT_EQ(cal->GetBounds(), TRect(0, 0, 22, 10));
    std::string title, marks, marksNextMonth;
    const std::map<std::uint8_t, char> legend = {{0x3E, '.'}, {0x21, 'T'}};
    f.Term.Then([&] {
        title = f.Term.Row(1);
        // 23 December 2026 is a Wednesday in the fourth week: view row 5.
        marks = f.Term.AttrRow(7, legend).substr(1, 20);
    });
    // Goes to January and back, so despite the variable's name this snapshot shows December again
    // and has to equal the first one.
    f.Term.Key(kbDown).Key(kbUp).Then([&] { marksNextMonth = f.Term.AttrRow(7, legend).substr(1, 20); });
    RunScript(*f.App);
    EXPECT_NE(title.find(" Calendar "), std::string::npos) << title;
    // Each day takes three columns, so Wednesday, the fourth from Sunday, starts at 3 * 3 = 9 and
    // its two digits are cells 9 and 10.
    EXPECT_EQ(marks, ".........TT.........");
    EXPECT_EQ(marksNextMonth, marks);
    // A month away, nothing is marked; nor in December a year on or a year back.
    const auto weeks = [&] {
        // Screen rows 4-9 are the six weeks, below the title and the weekday names.
        std::string rows;
        for (int y = 4; y < 10; ++y) rows += f.Term.AttrRow(y, legend).substr(1, 20) + "|";
        return rows;
    };
    cal->View->NextMonth();
    f.Term.Then([&] { EXPECT_EQ(f.Term.AttrRow(7, legend).substr(1, 20), "...................."); });
    // The moves are relative to the month reached so far: January 2027 plus 11 is December 2027,
    // and 24 back from there is December 2025. Both have a 23rd in the right month, so only
    // comparing the year keeps the mark away.
    const std::pair<int, int> decembers[] = {{11, 2027}, {-24, 2025}};
    for (const auto& [months, year] : decembers) {
        // The init capture copies the value, since a structured binding cannot be captured by name
        // before C++20. A negative count skips the first loop and runs the second.
        f.Term.Then([&, months = months] {
            for (int i = 0; i < months; ++i) cal->View->NextMonth();
            for (int i = 0; i > months; --i) cal->View->PrevMonth();
        });
        // A step of its own after the move, because weeks() reads the screen and not the view's
        // fields.
        f.Term.Then([&, year = year] {
            EXPECT_EQ(cal->View->Month, 12);
            EXPECT_EQ(cal->View->Year, year);
            EXPECT_EQ(weeks().find('T'), std::string::npos) << year << ": " << weeks();
        });
    }
    RunScript(*f.App);
}

TEST(Calendar, KeysArrowsAndWheelMoveByMonthsAcrossYears) {
    // The month and year are those expected after the input, and the steps build on each other
    // from December 2026: "+" leads to January 2027, and the Up key after it back to December.
    struct Step {
        std::function<void(THeadlessTerminal&)> input;
        int month, year;
    };
    // The window at (0, 0): the view's first line is screen row 2, ▲ at x 16, ▼ at 19.
    const Step steps[] = {
        {[](THeadlessTerminal& t) { t.Type("+"); }, 1, 2027},
        {[](THeadlessTerminal& t) { t.Key(kbUp); }, 12, 2026},
        {[](THeadlessTerminal& t) { t.Key(kbDown); }, 1, 2027},
        {[](THeadlessTerminal& t) { t.Type("-"); }, 12, 2026},
        {[](THeadlessTerminal& t) { t.Key(kbGrayMinus); }, 11, 2026},
        {[](THeadlessTerminal& t) { t.Click(19, 2); }, 12, 2026},
        {[](THeadlessTerminal& t) { t.Click(19, 2); }, 1, 2027},
        {[](THeadlessTerminal& t) { t.Click(16, 2); }, 12, 2026},
        {[](THeadlessTerminal& t) { t.Click(10, 5); }, 12, 2026},  // on a day: nothing
        {[](THeadlessTerminal& t) { t.Wheel(10, 5, 1); }, 1, 2027},
        {[](THeadlessTerminal& t) { t.Key(kbPgUp); }, 12, 2026},
    };
    TFixture f(30, 14);
    auto* cal = Desktop->Insert(std::make_unique<TCalendar>(TDate{2026, 12, 23}));
    std::vector<std::pair<int, int>> seen, wanted;
    for (const Step& s : steps) {
        s.input(f.Term);
        // Queued right after its input, so it records the month before the next input moves on. It
        // refers to `seen` and `cal`, which must live until RunScript has played the queue.
        f.Term.Then([&] { seen.emplace_back(cal->View->Month, cal->View->Year); });
        wanted.emplace_back(s.month, s.year);
    }
    RunScript(*f.App);
    // Comparing whole lists also catches a step that never ran, as `seen` would then be shorter.
    EXPECT_EQ(seen, wanted);
}

}  // namespace
