// The texts of the program's own message boxes, with their centring marks
// (code 3 at a line's start) and line breaks (code 13).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Lines, each centred.
std::string CentredLines(std::initializer_list<std::string_view> lines);

std::string AboutText();
std::string OutOfMemoryText();
std::string ArchiveOpenText(std::string_view title);
std::string ArchiveCreateText(std::string_view title);
// The exit question and, after any answer but Yes, its explanation; an empty
// transfer line has its own variant of each.
std::string ExitQuestionText(bool lineEmpty, std::string_view gears);
std::string ExitExplanationText(bool lineEmpty, std::string_view gears);
std::string EraseTransferText();
