// The exact decimal expansion of a binary floating-point magnitude.
//
// Every finite binary value has a finite decimal expansion; the number text
// forms round on it, so that a printed value never depends on the rounding
// mode or on how the C library rounds ties.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TExactDecimal {
public:
    // `magnitude` must be finite and not negative.
    explicit TExactDecimal(long double magnitude);

    // The digits before the point, without leading zeros (empty below 1).
    const std::string& IntegerDigits() const { return integer_; }
    // The next nine digits after the point, as a number below 10^9; zeros
    // once the expansion has ended.
    std::uint32_t NextNine();
    // Appends the next `count` digits after the point to `out`.
    void AppendFraction(std::string& out, std::size_t count);

private:
    std::string integer_;
    // The part after the point as a fixed-point fraction of
    // 32 * fraction_.size() bits, least significant limb first.
    std::vector<std::uint32_t> fraction_;
    std::size_t lowest_ = 0;  // limbs below this one are zero
    std::string pending_;     // digits taken by NextNine but not yet appended
};

// Nine decimal digits of `chunk` (below 10^9), with leading zeros, into out[0..8].
void NineDigits(std::uint32_t chunk, char* out);
