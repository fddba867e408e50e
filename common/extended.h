// 80-bit extended precision, in which every computation of the program runs.
#pragma once

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "computation needs 80-bit extended precision (64-bit significand)");

// pi rounded to 64 significand bits: significand C90FDAA22168C235, exponent word 4000.
inline constexpr long double kPi = 0xC.90FDAA22168C235p-2L;
