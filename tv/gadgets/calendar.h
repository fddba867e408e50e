// TCalendar: one month in a cyan window titled "Calendar", opening on the
// month of the date it is given (the program gives today's, SystemToday).
// The first line holds the month's English name, the year, ▲ and ▼; then
// "Su Mo Tu We Th Fr Sa" and the weeks, today highlighted. + or Down (or
// PgDn) and a click on ▼ go to the next month; - or Up (or PgUp) and a
// click on ▲ to the previous.
#pragma once

#include <string>

#include "platform/date.h"
#include "tv/core/window.h"

class TCalendarView : public TView {
public:
    static constexpr int kWidth = 20, kHeight = 8;
    // Columns of the arrows on the first line.
    static constexpr int kPrevX = 15, kNextX = 18;

    TCalendarView(const TRect& bounds, TDate today);
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;

    void NextMonth();
    void PrevMonth();
    // The first line, such as " December 2026 ▲  ▼ " (the arrows as codes).
    std::string Heading() const;

    TDate Today;
    int Month;
    int Year;
};

class TCalendar : public TWindow {
public:
    static constexpr int kWidth = TCalendarView::kWidth + 2, kHeight = TCalendarView::kHeight + 2;

    // At the top-left corner of its owner; the program places it.
    explicit TCalendar(TDate today);

    TCalendarView* View = nullptr;
};
