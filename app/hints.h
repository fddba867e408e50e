// The status line's hint for each help context.
#pragma once

#include <string>

#include "common/search_progress.h"
#include "tv/core/commands.h"

// The fixed hint of a context, the progress bar of the contexts between
// hcProgressFirst and hcProgressLast, or the finishing text of
// hcSearchFinish; empty for a context without a hint.
std::string HintText(THelpCtx helpCtx, const TSearchProgress& progress);

// The percent right-aligned in two characters ("100" takes three).
std::string PercentText(int percent);
// The 21-character bar of a search under way: 1 + percent / 5 dark shades,
// the rest light; 20 dark at 100.
std::string ProgressBar(int percent);
