#include "platform/date.h"

#include <ctime>

TDate SystemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!::localtime_r(&now, &local)) return TDate{1970, 1, 1};
    return TDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DayOfWeek(int year, int month, int day) {
    // Sakamoto's method: March-based years put the leap day at the year's end.
    static constexpr int kOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) --year;
    // Floor division, so that years before 1 come out right too.
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    const int w = (year + floorDiv(year, 4) - floorDiv(year, 100) + floorDiv(year, 400) +
                   kOffset[month - 1] + day) %
                  7;
    return w < 0 ? w + 7 : w;
}
