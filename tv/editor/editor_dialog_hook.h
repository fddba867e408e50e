// How an editor asks its user things: one hook that every editor calls with
// the kind of question and a typed record of what it needs. The default hook
// answers cmCancel to everything; a program installs the standard dialogs
// with `EditorDialog = StdEditorDialog;` (editor_dialogs.h).
#pragma once

#include <cstdint>
#include <string>

#include "tv/core/commands.h"
#include "tv/core/objects.h"

// clang-format off
inline constexpr int
    edOutOfMemory = 0, edReadError = 1, edWriteError = 2, edCreateError = 3, edSaveModify = 4,
    edSaveUntitled = 5, edSaveAs = 6, edFind = 7, edSearchFailed = 8, edReplace = 9,
    edReplacePrompt = 10, edChangedOnDisk = 11;
// clang-format on

struct TEditorDialogInfo {
    // The file of edReadError, edWriteError, edCreateError, edSaveModify and
    // edChangedOnDisk;
    // for edSaveAs the name offered, and the name chosen on return.
    std::string FileName;
    // Why a file could not be read or written (the system's words), or empty.
    std::string Reason;
    // edFind and edReplace: the texts and the ef* options, in and out.
    std::string Find;
    std::string Replace;
    std::uint16_t Options = 0;
    // edReplacePrompt: the screen cell of the found text, so that the
    // question can stand clear of it.
    TPoint Where;
};

using TEditorDialog = TCommand (*)(int dialog, TEditorDialogInfo& info);

TCommand DefEditorDialog(int dialog, TEditorDialogInfo& info);
// Kept as the framework's hook: the program puts its dialogs here once, for
// every editor.
extern TEditorDialog EditorDialog;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
