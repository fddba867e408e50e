// The machine's dictionary as plain text in an editor window.
#pragma once

#include <cstdint>

#include "common/work_files.h"

class TEditWindow;

// The editor the user opens, or the hidden one that serves as the clipboard.
enum class TEditorShown : std::uint8_t { Hidden, Visible };

// An editor window over the whole desktop on files.DictionaryFile as it is
// now, with the editor's help context; nullptr when the window is refused.
TEditWindow* OpenDictionaryEditor(TEditorShown shown, const TWorkFiles& files);
