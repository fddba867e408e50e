// Texts from the command line or from a file, made harmless for a terminal:
// control characters (C0, DEL and, in UTF-8, C1) become \xHH escapes, so
// that no escape sequence reaches the terminal raw.
#pragma once

#include <string>
#include <string_view>

// A name as given: UTF-8 when it is valid UTF-8, code page 866 otherwise
// (how the program's own file names are spelled); the result is UTF-8.
std::string ShownName(std::string_view bytes);
// A line of a code page 866 file, as UTF-8.
std::string ShownCp866(std::string_view cp);
// The name as UTF-8 text without escapes (for JSON, which escapes itself).
std::string NameAsUtf8(std::string_view bytes);
