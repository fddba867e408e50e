#include "app/hint_status_line.h"

#include "app/gear_commands.h"
#include "app/hints.h"
#include "tv/core/program.h"

std::string THintStatusLine::Hint(THelpCtx helpCtx) { return HintText(helpCtx, Progress); }

void THintStatusLine::Update() {
    if (Refresh()) Send();
}

void THintStatusLine::Redraw() {
    if (!Refresh()) DrawView();
    Send();
}

void THintStatusLine::Send() {
    if (!Application) return;
    // The steps come a few hundred to a frame; flushing each one took a
    // fifth of the search's time.
    const THelpCtx h = ShownHelpCtx();
    if (h > hcProgressFirst && h < hcProgressLast)
        Application->FlushFrame();
    else
        Application->FlushNow();
}
