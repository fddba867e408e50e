// The calculator and the calendar: a new window each time, in the middle of
// the desktop, beside whatever is open.
#pragma once

#include "platform/date.h"

void OpenCalculator();
void OpenCalendar(TDate today);
