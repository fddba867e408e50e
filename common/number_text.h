// The text forms in which the program writes numbers, in its files and its
// dialogs.
//
// Reals are rounded to nearest on their exact decimal value, a 5 in the first
// dropped digit rounding the magnitude up. A text longer than its width is
// written in full. "-" appears only for values below zero (so -0 has none,
// while -0.001 in two decimals is "-0.00"). Infinities and NaNs are written
// as "INF", "-INF" and "NAN", right-aligned in the width.
#pragma once

#include <cstddef>
#include <string>

// Right-aligned in `width`; 0 adds no blanks.
std::string IntText(long long value, int width);
// The fixed form w:d: "-" for negatives, the integer digits ("0" below 1), a
// point and `decimals` digits (no point when 0), filled to `width` on the left.
std::string FixedText(long double value, int width, int decimals);
// The scientific form of `width`: " " or "-", one digit, a point,
// max(width - 9, 1) digits, "E", the exponent's sign and four digits.
std::string SciText(long double value, int width);

// IntText and FixedText appended to `to`, with no string of their own: for
// lines written by the thousand. Fixed texts of fewer than 20 digits are
// made in place; others take FixedText's way.
void AppendIntText(std::string& to, long long value, int width);
void AppendFixedText(std::string& to, long double value, int width, int decimals);

// The same texts written at `to`, which has room for `room` bytes: the end
// of the text, or nullptr when it does not fit or (a fixed text) has 20
// digits or more, which only FixedText writes.
char* PutIntText(char* to, std::size_t room, long long value, int width);
char* PutFixedText(char* to, std::size_t room, long double value, int width, int decimals);
// A double's own digits, without a step through long double.
char* PutFixedText(char* to, std::size_t room, double value, int width, int decimals);
