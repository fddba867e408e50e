// TScrollBar: a vertical (one column wide) or horizontal bar with two arrows,
// page areas and a thumb. It tells its owner of every change of its value
// (cmScrollBarChanged) and of every click on it (cmScrollBarClicked), both as
// broadcasts with the bar as infoPtr, so that a linked viewer can follow.
#pragma once

#include <cstdint>

#include "tv/core/view.h"

// Parts of a scroll bar, as GetPartCode tells them.
// clang-format off
inline constexpr int
    sbLeftArrow = 0, sbRightArrow = 1, sbPageLeft = 2, sbPageRight = 3,
    sbUpArrow = 4, sbDownArrow = 5, sbPageUp = 6, sbPageDown = 7, sbIndicator = 8;

// Options of StandardScrollBar.
inline constexpr std::uint16_t
    sbHorizontal = 0x0000, sbVertical = 0x0001, sbHandleKeyboard = 0x0002;
// clang-format on

class TScrollBar : public TView {
public:
    // Lines moved per notch of the mouse wheel, in arrow steps.
    static constexpr int kWheelSteps = 3;

    explicit TScrollBar(const TRect& bounds);

    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    // Called after the value changed; tells the owner.
    virtual void ScrollDraw();
    // How far a click on `part` moves the value (negative: back).
    virtual int ScrollStep(int part) const;

    void SetParams(int value, int min, int max, int pgStep, int arStep);
    void SetRange(int min, int max) { SetParams(Value, min, max, PgStep, ArStep); }
    void SetStep(int pgStep, int arStep) { SetParams(Value, Min, Max, pgStep, arStep); }
    void SetValue(int value) { SetParams(value, Min, Max, PgStep, ArStep); }

    bool Vertical() const { return Size.x == 1; }
    // The thumb's cell along the bar (1 .. length - 2).
    int GetPos() const;
    // The bar's length, never below 3.
    int GetSize() const;
    // The part under the local point, or -1 outside the bar.
    int GetPartCode(TPoint local) const;

    int Value = 0;
    int Min = 0;
    int Max = 0;
    int PgStep = 1;
    int ArStep = 1;

private:
    void DrawPos(int pos);
    void TrackArrowOrPage(TEvent& event, int part);
    void TrackThumb(TEvent& event);
};

class TGroup;

// A scroll bar along the right side (sbVertical) or the bottom (sbHorizontal)
// of a framed window, inside its frame, following the window's size; with
// sbHandleKeyboard it also takes the keys left over by the focused view.
TScrollBar* StandardScrollBar(TGroup& window, std::uint16_t options);
