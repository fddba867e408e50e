// Calendar dates (Gregorian) and today's date from the system clock.
#pragma once

struct TDate {
    int Year;
    int Month;  // 1 to 12
    int Day;    // 1 to 31
    friend bool operator==(const TDate&, const TDate&) = default;
};

// Today in the local time zone.
TDate SystemToday();

// Divisible by 4, except the centuries not divisible by 400.
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// 0 for Sunday to 6 for Saturday.
int DayOfWeek(int year, int month, int day);
