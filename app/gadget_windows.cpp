/*
 * Builds a gadget window, has ValidView check it, centres it on the desktop and moves its
 * ownership to the application.
 */
#include "app/gadget_windows.h"

#include <memory>

#include "app/gear_commands.h"
#include "tv/core/program.h"
#include "tv/gadgets/calculator.h"
#include "tv/gadgets/calendar.h"

namespace {

template <class F>
void OpenCentred(F&& make, THelpCtx helpCtx) {
    if (!Application || !Desktop) return;
    auto window = Application->ValidView(std::forward<F>(make));
    if (!window) return;
    window->HelpCtx = helpCtx;
    const TPoint size = window->Size;
    // Placed before the insertion, so the window first shows in the middle: 24 columns wide on a
    // desktop of 80, it starts at x = 28.
    window->MoveTo((Desktop->Size.x - size.x) / 2, (Desktop->Size.y - size.y) / 2);
    Application->InsertWindow(std::move(window));
}

}  // namespace

void OpenCalculator() {
    OpenCentred([] { return std::make_unique<TCalculator>(); }, hcCalculator);
}

void OpenCalendar(TDate today) {
    OpenCentred([today] { return std::make_unique<TCalendar>(today); }, hcCalendar);
}
