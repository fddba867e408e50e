// The machine's archive of chosen trains, and its working copy "davuz.dop"
// from which the suitable-lines list is read.
#pragma once

#include <string>

#include "common/selection_line.h"
#include "common/work_files.h"

// Appends line and CR LF to the archive, creating it when missing. One open,
// never truncating: an archive that exists but cannot be opened stays as it
// is. A Ctrl+Z mark near the end is overwritten.
void AppendToArchive(const std::string& line = SelectionLine,
                     const std::string& archiveFile = WorkFiles.ArchiveFile);

// Rewrites the working copy from the archive, line by line (each cut to 255
// characters). A missing or unreadable archive, or a copy that cannot be
// written in full, leaves the working copy empty.
void CopyArchive(const std::string& archiveFile = WorkFiles.ArchiveFile,
                 const std::string& copyFile = TWorkFiles::WorkingCopyFileName);
