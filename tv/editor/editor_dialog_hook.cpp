/*
 * Gives the hook a cancelling default, so callers need no null test.
 */
#include "tv/editor/editor_dialog_hook.h"

TCommand DefEditorDialog(int, TEditorDialogInfo&) { return cmCancel; }

TEditorDialog EditorDialog = DefEditorDialog;
