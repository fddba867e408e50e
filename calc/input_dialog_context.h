// The input-data dialog's help context, for the dialog and for the program's
// table of contexts.
#pragma once

#include "tv/core/commands.h"

inline constexpr THelpCtx hcInputDialog = 3520;
