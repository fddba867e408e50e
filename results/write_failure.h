// How the selection window tells of a file it could not write (the archive,
// its working copy): the program puts its attention signal and error box
// here. Unset, the failure passes without a word.
#pragma once

#include <functional>
#include <string_view>

using TWriteFailureReport = std::function<void(std::string_view fileName)>;
inline TWriteFailureReport ReportWriteFailure;
