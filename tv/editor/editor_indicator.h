// TIndicator: the line:column of an editor's cursor on the bottom line of
// its window's frame, with a mark (☼) at the left while the text is modified.
#pragma once

#include "tv/core/view.h"

class TIndicator : public TView {
public:
    explicit TIndicator(const TRect& bounds);
    void Draw() override;
    TPalette GetPalette() const override;
    void SetState(std::uint16_t aState, bool enable) override;
    // Location: column and line from 0.
    void SetValue(TPoint location, bool modified);

    TPoint Location;
    bool Modified = false;
};
