// TLabel: the caption of another view (its link). A click on it or its hot
// key focuses the link; it shows highlighted while the link has the focus.
#pragma once

#include <string_view>

#include "tv/controls/static_text.h"

class TLabel : public TStaticText {
public:
    TLabel(const TRect& bounds, std::string_view text, TView* link);
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;
    bool Light() const;

    TView* Link;

private:
    void FocusLink();
};
