// The status line whose hint follows the help context, the search's progress
// included.
#pragma once

#include <string>

#include "tv/status_line.h"

class THintStatusLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    std::string Hint(THelpCtx helpCtx) override;
};
