// The desktop: the area between the menu bar and the status line, with its
// background pattern, where windows live.
#pragma once

#include <memory>

#include "tv/core/group.h"

class TBackground : public TView {
public:
    TBackground(const TRect& bounds, char pattern);
    void Draw() override;
    TPalette GetPalette() const override;

    char Pattern;
};

class TDeskTop : public TGroup {
public:
    static constexpr char kDefaultBackground = '\xB0';  // ░

    explicit TDeskTop(const TRect& bounds);
    void HandleEvent(TEvent& event) override;

    TBackground* Background = nullptr;
};
