// Message boxes: a text in a dialog with up to four buttons, sized to the
// text and centred on the desktop; the result is the command of the button
// (Esc gives cmCancel). In the text, code 3 at a line's start centres it and
// code 13 starts a new line.
#pragma once

#include <cstdint>
#include <string_view>

#include "tv/core/commands.h"
#include "tv/core/objects.h"

// clang-format off
inline constexpr std::uint16_t
    mfWarning = 0x0000, mfError = 0x0001, mfInformation = 0x0002, mfConfirmation = 0x0003,
    mfYesButton = 0x0100, mfNoButton = 0x0200, mfOKButton = 0x0400, mfCancelButton = 0x0800,
    mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
    mfOKCancel = mfOKButton | mfCancelButton;
// clang-format on

TCommand MessageBox(std::string_view msg, std::uint16_t options);
TCommand MessageBoxRect(const TRect& bounds, std::string_view msg, std::uint16_t options);
// Where MessageBox puts its box in a desktop of the given size.
TRect MessageBoxBounds(std::string_view msg, std::uint16_t options, TPoint desktopSize);
