// The machine's dictionary as plain text in an editor window.
#pragma once

#include "common/work_files.h"

class TEditWindow;

// An editor window over the whole desktop on files.DictionaryFile as it is
// now, with the editor's help context, shown or hidden; nullptr when the
// window is refused.
TEditWindow* OpenDictionaryEditor(bool visible, const TWorkFiles& files);
