// The demo's editor: a menu that opens files in editor windows and holds
// the editing commands, and a window for the clipboard.
#pragma once

#include <string>

#include "tv/controls/menu.h"
#include "tv/core/event.h"

inline constexpr TCommand cmShowClipboard = 130;
inline constexpr THelpCtx hcEditMenu = 1050, hcEditorWindow = 1150;

// The standard editor dialogs, the hidden clipboard window, and the editing
// commands off until an editor is active. Call once the desktop is there.
void InitDemoEditor();
// "~Р~едактор": open, new, save, save as; undo, cut, copy, paste, clear;
// find, replace, search again; the clipboard's window.
TMenuItem EditorMenu();
// The hints of the editor's menus and windows; empty for other contexts.
std::string EditorHint(THelpCtx helpCtx);
// Handles the demo's editor commands; true when it did.
bool DemoEditorCommand(const TEvent& event);
