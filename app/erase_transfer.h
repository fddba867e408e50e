// Emptying the transfer file on the user's request, after a question.
#pragma once

#include <string>

#include "common/work_files.h"

// Yes empties the file to 0 bytes; any other answer leaves it as it is.
void EraseTransfer(const std::string& fileName = TWorkFiles::TransferFileName);
