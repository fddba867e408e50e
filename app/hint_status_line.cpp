#include "app/hint_status_line.h"

#include "app/hints.h"

std::string THintStatusLine::Hint(THelpCtx helpCtx) { return HintText(helpCtx); }
