// TCalculator: the desk calculator in a gray window titled "Calculator": a
// right-aligned display over the buttons
//     C  ←  %  +/-
//     7  8  9  /
//     4  5  6  *
//     1  2  3  -
//     0  .  =  +
// worked by the mouse and by the keyboard (digits, point or comma, the
// operators, Enter or = for equals, Backspace for ←, Esc or C to clear,
// _ for the sign, % for percent). It is not modal: the program inserts it
// into the desktop, and closes it with the close icon or cmClose.
#pragma once

#include "tv/core/dialog.h"
#include "tv/gadgets/calculator_engine.h"

inline constexpr TCommand cmCalcButton = 1010;

// The display, which has the focus and takes the keys.
class TCalcDisplay : public TView {
public:
    explicit TCalcDisplay(const TRect& bounds);
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;
    // One key of the calculator (TCalcEngine's); redraws.
    void Press(char key);
    // The calculator key of a keyboard key, or 0.
    static char KeyOf(const TKeyDownEvent& key);

    TCalcEngine Engine;
};

class TCalculator : public TDialog {
public:
    static constexpr int kWidth = 30, kHeight = 15;

    // At the top-left corner of its owner; the program places it.
    TCalculator();
    void HandleEvent(TEvent& event) override;

    TCalcDisplay* Display = nullptr;
};
