// Dates: leap years by the Gregorian rule, month lengths and weekdays.
#include <gtest/gtest.h>

#include "platform/date.h"

namespace {

TEST(Date, LeapYearsAndMonthLengths) {
    struct Case {
        int year;
        bool leap;
    };
    // 1900 and 2100 divide by 100 but not by 400, so they stay common years; 1600 and 2000 divide
    // by 400 and are leap.
    for (const Case c : {Case{1900, false}, Case{2000, true}, Case{2100, false}, Case{2024, true}, Case{2023, false},
                         Case{1600, true}}) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(IsLeapYear(c.year), c.leap);
        EXPECT_EQ(DaysInMonth(c.year, 2), c.leap ? 29 : 28);
    }
    EXPECT_EQ(DaysInMonth(2026, 1), 31);
    EXPECT_EQ(DaysInMonth(2026, 4), 30);
    EXPECT_EQ(DaysInMonth(2026, 12), 31);
    // A month past December has no days: the answer is 0.
    EXPECT_EQ(DaysInMonth(2026, 13), 0);
}

TEST(Date, DayOfWeek) {
    struct Case {
        int y, m, d, weekday;
    };
    // From 1 January to 1 March 1900 is 31 + 28 = 59 days, 3 past whole weeks, so weekday 1
    // becomes 4.
    const Case cases[] = {
        {1900, 1, 1, 1},   // Monday
        {1900, 3, 1, 4},   // Thursday: no 29 February in 1900
        {2000, 2, 29, 2},  // Tuesday
        {2000, 3, 1, 3},  {2100, 3, 1, 1}, {2026, 12, 23, 3}, {1970, 1, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(DayOfWeek(c.y, c.m, c.d), c.weekday);
    }
}

TEST(Date, SystemTodayIsAValidDate) {
    const TDate t = SystemToday();
    // The date comes from the machine's clock, so one set before 2020 fails here.
    EXPECT_GE(t.Year, 2020);
    EXPECT_GE(t.Month, 1);
    EXPECT_LE(t.Month, 12);
    EXPECT_GE(t.Day, 1);
    EXPECT_LE(t.Day, DaysInMonth(t.Year, t.Month));
}

}  // namespace
