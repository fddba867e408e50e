// The line last chosen in any selection window, in the archive-line layout.
#pragma once

#include <string>

extern std::string SelectionLine;
