// The framework's gadgets in the demo: the file dialog, calculators and
// calendars, from a menu of their own.
#pragma once

#include <string>

#include "tv/controls/menu.h"

inline constexpr TCommand cmFileDialog = 120, cmCalculator = 121, cmCalendar = 122;
inline constexpr THelpCtx hcGadgetsMenu = 1040, hcFileDialogItem = 1041, hcCalculatorItem = 1042, hcCalendarItem = 1043,
                          hcFileDialog = 1300, hcCalculator = 1301, hcCalendar = 1302;

TMenuItem GadgetsMenu();
// Runs the gadget of a command; false for other commands.
bool RunGadget(TCommand command);
// The hint of a gadget's help context; empty for others.
std::string GadgetHint(THelpCtx helpCtx);
