// TDialog: a gray window for controls. Esc gives cmCancel, Enter the
// cmDefault broadcast (to this dialog's controls only); cmOK, cmCancel,
// cmYes and cmNo end it when it runs modally.
#pragma once

#include <string_view>

#include "tv/core/window.h"

class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, std::string_view title);
    void HandleEvent(TEvent& event) override;
    bool Valid(TCommand command) override;
    TPalette GetPalette() const override;
};
