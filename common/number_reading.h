// Reading numbers from input files and from texts.
//
// A real is an optional sign, digits with an optional decimal point followed
// by digits, and an optional exponent (E or e, an optional sign, digits).
// Digits are required on both sides of a point: "5." and ".5" are not
// numbers. A whole number is an optional sign and decimal digits. Reals are
// rounded correctly to the nearest long double; a value beyond its range is
// not a number, one below it reads as 0 (or the nearest subnormal).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text_file.h"

// The whole token as a number, or nullopt.
std::optional<long double> ParseReal(std::string_view token);
// nullopt also when the value does not fit 64 bits.
std::optional<std::int64_t> ParseWhole(std::string_view token);

// The next token of `f` as a number. At the end: 0 and no error. A token
// that is not a number: 0, and `f` gets ioInvalidNumber pending.
long double ReadReal(TTextFile& f);
std::int64_t ReadWhole(TTextFile& f);  // range checks are the caller's

// Leading blanks are skipped; the rest must be a number in full, so a
// trailing blank makes the text invalid.
std::optional<long double> ValReal(std::string_view text);
std::optional<std::int64_t> ValWhole(std::string_view text);
