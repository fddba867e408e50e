// The machine's archive of chosen trains, and its working copy "davuz.dop"
// from which the suitable-lines list is read.
#pragma once

#include <string>

#include "common/work_files.h"

// Appends line and CR LF to the archive, creating it when missing. One open,
// never truncating, one write: an archive that cannot take the whole line
// keeps what it held, and the answer is false. A Ctrl+Z mark near the end
// is overwritten.
bool AppendToArchive(const std::string& line, const std::string& archiveFile);

// Rewrites the working copy from the archive, line by line (each cut to 255
// characters). A missing or unreadable archive, or a copy that cannot be
// written in full, leaves the working copy empty; false when the copy could
// not be written (a missing or unreadable archive is an empty one).
bool CopyArchive(const std::string& archiveFile,
                 const std::string& copyFile = TWorkFiles::WorkingCopyFileName);
