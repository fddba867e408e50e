// The status line whose hint follows the help context, the search's progress
// included.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/search_progress.h"
#include "tv/controls/status_line.h"

class THintStatusLine : public TStatusLine {
public:
    // The search's figures are read from progress as each hint is drawn.
    THintStatusLine(const TRect& bounds, std::vector<TStatusDef> defs,
                    const TSearchProgress& progress)
        : TStatusLine(bounds, std::move(defs)), Progress(progress) {}
    std::string Hint(THelpCtx helpCtx) override;
    // A step of the search's progress is drawn at once but sent at most once
    // a frame; any other change goes out at once, and the last step with it.
    void Update() override;
    // As Update, but draws the hint even when its context is unchanged: the
    // search's figures move within one context.
    void Redraw();

private:
    void Send();
    const TSearchProgress& Progress;
};
