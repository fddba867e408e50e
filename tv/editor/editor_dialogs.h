// The standard editor dialogs: the find and replace dialogs, the messages
// and questions, and the save-as file dialog. `EditorDialog =
// StdEditorDialog;` installs them for every editor.
#pragma once

#include <memory>

#include "tv/controls/check_boxes.h"
#include "tv/controls/input_line.h"
#include "tv/core/dialog.h"
#include "tv/editor/editor_dialog_hook.h"

TCommand StdEditorDialog(int dialog, TEditorDialogInfo& info);

// The find dialog ("~T~ext to find", case, whole words) and the replace
// dialog (adding "~N~ew text", prompt, replace all), with their fields.
struct TFindDialogFields {
    TInputLine* Find = nullptr;
    TInputLine* Replace = nullptr;  // the replace dialog only
    TCheckBoxes* Options = nullptr;
};
std::unique_ptr<TDialog> MakeFindDialog(TFindDialogFields& fields);
std::unique_ptr<TDialog> MakeReplaceDialog(TFindDialogFields& fields);

// Where "Replace this occurence?" stands on a desktop of the given size and
// place on the screen: at the top, or at the bottom when the found text
// (at the screen cell where) would be under it.
TRect ReplacePromptBounds(TPoint where, const TRect& desktopOnScreen);
