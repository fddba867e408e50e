/*
 * Shows a month as a grid of weeks and turns the pages by key, click or wheel. Month and Year say
 * which month is shown, while Today only decides the highlighted day. NextMonth and PrevMonth
 * change the first two and redraw, and Draw works the grid out afresh each time. The window around
 * the view only gives it a frame and the focus.
 */
#include "tv/gadgets/calendar.h"

#include <cstdio>
#include <memory>

namespace {
constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
constexpr char kUp = '\x1E', kDown = '\x1F';  // ▲ ▼
constexpr std::string_view kWeekdays = "Su Mo Tu We Th Fr Sa";
}  // namespace

TCalendarView::TCalendarView(const TRect& bounds, TDate today)
    : TView(bounds), Today(today), Month(today.Month), Year(today.Year) {
    Options |= ofSelectable;
    EventMask |= evMouseWheel;
}

TPalette TCalendarView::GetPalette() const { return palettes::Scroller; }

void TCalendarView::NextMonth() {
    // December 2026 is followed by January 2027. Month stays within 1 to 12, which the date
    // functions and the month names count on.
    if (++Month > 12) {
        Month = 1;
        ++Year;
    }
    DrawView();
}

void TCalendarView::PrevMonth() {
    if (--Month < 1) {
        Month = 12;
        --Year;
    }
    DrawView();
}

std::string TCalendarView::Heading() const {
    char buf[32];
    // The longest name, "September", has 9 letters, so a year of four digits ends at column 13,
    // clear of the arrows at 15 and 18.
    std::snprintf(buf, sizeof buf, "%9s %4d", kMonthNames[(Month + 11) % 12], Year);
    std::string s(buf);
    // Padding to the full width first makes sure that both arrow columns exist in the string.
    s.resize(std::size_t(kWidth), ' ');
    s[kPrevX] = kUp;
    s[kNextX] = kDown;
    return s;
}

void TCalendarView::Draw() {
    const std::uint8_t normal = MapColor(1), today = MapColor(2);
    TDrawBuffer b;
    b.MoveChar(0, ' ', normal, Size.x);
    b.MoveStr(0, Heading(), normal);
    WriteLine(0, 0, Size.x, 1, b);
    b.MoveChar(0, ' ', normal, Size.x);
    b.MoveStr(0, kWeekdays, normal);
    WriteLine(0, 1, Size.x, 1, b);
    const int first = DayOfWeek(Year, Month, 1);
    const int days = DaysInMonth(Year, Month);
    // Six rows are needed when 31 days start on a Saturday: 6 + 31 = 37 cells, more than five
    // weeks hold. Rows without days are still written, to wipe those of the month before.
    for (int week = 0; week < 6; ++week) {
        b.MoveChar(0, ' ', normal, Size.x);
        for (int wd = 0; wd < 7; ++wd) {
            // The grid takes 0 as Sunday. With the 1st on a Wednesday, first is 3 and the cell at
            // wd 3 gives 0 + 3 - 3 + 1 = 1; earlier cells give 0 or less and stay blank.
            const int day = week * 7 + wd - first + 1;
            if (day < 1 || day > days) continue;
            char num[12];
            std::snprintf(num, sizeof num, "%2d", day);
            const bool isToday = Year == Today.Year && Month == Today.Month && day == Today.Day;
            // Three cells a day, in step with the weekday line above.
            b.MoveStr(wd * 3, num, isToday ? today : normal);
        }
        WriteLine(0, week + 2, Size.x, 1, b);
    }
}

void TCalendarView::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evKeyDown) {
        const std::uint8_t ch = event.keyDown.charCode();
        // Returns without clearing the event, so that Ctrl and Alt combinations keep their meaning
        // elsewhere.
        if (event.keyDown.controlKeyState & (kbCtrlShift | kbAltShift)) return;
        if (ch == '+' || event.keyDown.keyCode == kbDown || event.keyDown.keyCode == kbPgDn)
            NextMonth();
        else if (ch == '-' || event.keyDown.keyCode == kbUp || event.keyDown.keyCode == kbPgUp)
            PrevMonth();
        else
            return;
        ClearEvent(event);
    } else if (event.what == evMouseDown) {
        const TPoint p = MakeLocal(event.mouse.where);
        if (p.y == 0 && p.x == kNextX)
            NextMonth();
        else if (p.y == 0 && p.x == kPrevX)
            PrevMonth();
        // A click anywhere in the view is used up, even away from the arrows.
        ClearEvent(event);
    } else if (event.what == evMouseWheel) {
        if (event.mouse.wheel > 0)
            NextMonth();
        else if (event.mouse.wheel < 0)
            PrevMonth();
        ClearEvent(event);
    }
}

TCalendar::TCalendar(TDate today) : TWindow(TRect(0, 0, kWidth, kHeight), "Calendar", wnNoNumber) {
    // The grid has a fixed size, so the window may not be resized or zoomed.
    Flags &= std::uint8_t(~(wfGrow | wfZoom));
    GrowMode = 0;
    Palette = wpCyanWindow;
    // One cell inside the frame on each side leaves exactly the view's 20 by 8.
    View = Insert(std::make_unique<TCalendarView>(TRect(1, 1, kWidth - 1, kHeight - 1), today));
    View->Select();
}
