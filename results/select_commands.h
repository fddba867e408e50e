// The selection window's command and help context, for the window and for
// the program's table of commands.
#pragma once

#include "tv/core/commands.h"

// The choose button's command.
inline constexpr TCommand cmChoose = 118;
inline constexpr THelpCtx hcSelectWindow = 3128;
