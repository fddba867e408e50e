// Reading and writing an editor's file whole. Writing never leaves a
// half-written file: the text goes to a temporary file in the same
// directory, which is flushed to the disk and then renamed over the old one.
#pragma once

#include <string>
#include <string_view>

#include "platform/atomic_write.h"

struct TFileIoResult {
    bool Ok = true;
    int Dialog = 0;      // edReadError, edCreateError or edWriteError
    std::string Reason;  // the system's words for it
    TFileStamp Stamp;    // the file as read or written (not Exists: there was none)
};

// The whole file into text. A file that does not exist reads as empty with
// missing set; anything else that is not a regular file is an error. The
// temporary files that a killed save of this file left behind go first.
TFileIoResult ReadWholeFile(const std::string& name, std::string& text, bool& missing);

// The name of the previous version kept on saving: the extension replaced
// by ".bak" ("davuz.dat" -> "davuz.bak", "notes" -> "notes.bak").
std::string BackupName(const std::string& name);

// Writes text as the file's new content; with backup the previous version
// is kept under BackupName (a failure there does not stop the save). On any
// failure the old file is as it was and no temporary file is left.
TFileIoResult WriteFileSafely(const std::string& name, std::string_view text, bool backup,
                              TFileCalls& calls = SystemFileCalls());
