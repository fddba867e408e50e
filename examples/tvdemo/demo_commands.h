// Commands and help contexts of the demo.
#pragma once

#include "tv/core/commands.h"

// Numbers that tie menu items and windows to the code that answers them: a command to its case in
// TDemoApp::HandleEvent, a help context to its text in TDemoStatusLine::Hint. Gadgets and editor
// use 120 to 122 and 130.
inline constexpr TCommand cmTextWindow = 100, cmListWindow = 101, cmForm = 102, cmAbout = 103, cmShowWarning = 110,
                          cmShowError = 111, cmShowInformation = 112, cmShowConfirmation = 113;

// Kept apart from the gadgets' and the editor's contexts: Hint looks here first, so a shared
// number would hide their text.
inline constexpr THelpCtx hcFileMenu = 1000, hcTextWindowItem = 1001, hcListWindowItem = 1002, hcAboutItem = 1003,
                          hcExitItem = 1004, hcDialogMenu = 1010, hcFormItem = 1011, hcMessagesMenu = 1020,
                          hcWindowsMenu = 1030, hcNextItem = 1031, hcMoveItem = 1032, hcCloseItem = 1033,
                          hcPrevItem = 1034, hcZoomItem = 1035, hcTextWindow = 1100, hcListWindow = 1101, hcForm = 1200;
