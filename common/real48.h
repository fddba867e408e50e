// The 6-byte real in which the tolerance is held: 40-bit significand,
// 8-bit exponent with bias 129 (exponent 0 is the value 0), a sign bit.
#pragma once

#include <array>
#include <cstdint>

class Real48 {
public:
    Real48() = default;
    // Rounds to the nearest Real48 value; a magnitude below 2^-128 becomes 0.
    // A value that rounds to 2^127 or more cannot be held: check Fits first
    // (the constructor then saturates rather than wrap).
    explicit Real48(long double v);

    static bool Fits(long double v);

    long double Value() const { return value_; }
    // The classic 6-byte layout: exponent byte first, sign in the top bit of
    // the last byte.
    std::array<std::uint8_t, 6> Bytes() const;

    bool operator==(const Real48&) const = default;

private:
    long double value_ = 0;  // always exactly a Real48 value
};
