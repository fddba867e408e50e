// The transfer file "davuz.trn": the one line handed back to the calling
// program.
#pragma once

#include <string>

#include "common/work_files.h"

// Rewrites the file with line and CR LF (an empty line gives just CR LF).
// Failures are ignored.
void WriteTransfer(const std::string& line,
                   const std::string& fileName = TWorkFiles::TransferFileName);

// Empties the file to 0 bytes (start-up, and the erase command after its
// question); false when it could not, and then a line from before may
// still stand in it.
bool EraseTransferFile(const std::string& fileName = TWorkFiles::TransferFileName);
