// Emptying the transfer file on the user's request, after a question.
#pragma once

#include <string>

#include "app/program_hosts.h"
#include "common/work_files.h"

// Yes empties the file to 0 bytes; any other answer leaves it as it is. A
// file that could not be emptied is told of through the host.
void EraseTransfer(TGearHost& host, const std::string& fileName = TWorkFiles::TransferFileName);
