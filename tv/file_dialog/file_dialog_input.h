// The file dialog's name line: while the user is elsewhere in the dialog it
// shows the name of the file the list focuses (a directory as "dir/" and the
// wildcard, so that Enter goes into it).
#pragma once

#include <string>

#include "tv/controls/input_line.h"

class TFileInputLine : public TInputLine {
public:
    TFileInputLine(const TRect& bounds, int maxLen, const std::string* wildCard);
    void HandleEvent(TEvent& event) override;

private:
    const std::string* WildCard;  // the dialog's, which outlives this line
};
