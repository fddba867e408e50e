// TButton: issues its command when pressed: by a click, by Space or Enter
// while focused, by Alt+its hot letter, or by the plain hot letter when the
// focused view leaves the key over. The default button answers cmDefault
// (Enter in a dialog); a focused button takes over as the default.
#pragma once

#include <string>
#include <string_view>

#include "tv/core/view.h"

// clang-format off
inline constexpr std::uint8_t
    bfNormal = 0x00, bfDefault = 0x01, bfLeftJust = 0x02, bfBroadcast = 0x04, bfGrabFocus = 0x08;
// clang-format on

class TButton : public TView {
public:
    // How long a button shows pressed when pressed from the keyboard.
    static constexpr int kPressMs = 100;

    TButton(const TRect& bounds, std::string_view title, TCommand command, std::uint8_t flags);

    void Draw() override;
    void DrawState(bool down);
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    TPalette GetPalette() const override;
    // Issues the command: queued as a command event (infoPtr: this button),
    // or with bfBroadcast sent to the owner as a broadcast.
    virtual void Press();
    void MakeDefault(bool enable);

    std::string Title;
    TCommand Command;
    std::uint8_t Flags;
    bool AmDefault;

private:
    // Shows the button pushed in for a moment, then presses it.
    void PressAnimated();
};
