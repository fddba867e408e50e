// The error box's text for a file that could not be written in full: the
// search's two files, the settings file, the archive and its working copy.
#pragma once

#include <string>
#include <string_view>

std::string FileWriteFailedText(std::string_view fileName);
