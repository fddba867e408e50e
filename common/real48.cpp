#include "common/real48.h"

#include <cmath>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "computation needs 80-bit extended precision (64-bit significand)");

namespace {

constexpr int kSignificandBits = 40;

// v rounded to a 40-bit significand (ties to even); e receives the frexp
// exponent of the result.
long double RoundSignificand(long double v, int& e) {
    long double m = std::frexp(v, &e);  // |m| in [0.5, 1)
    long double r = std::nearbyint(std::ldexp(m, kSignificandBits));
    if (std::fabs(r) == std::ldexp(1.0L, kSignificandBits)) {  // rounded up to the next power
        r /= 2;
        ++e;
    }
    return std::ldexp(r, e - kSignificandBits);
}

}  // namespace

bool Real48::Fits(long double v) {
    if (!std::isfinite(v)) return false;
    if (v == 0) return true;
    int e = 0;
    RoundSignificand(v, e);
    return e <= 127;  // the largest exponent byte 255 holds magnitudes below 2^127
}

Real48::Real48(long double v) {
    if (std::isnan(v) || v == 0) return;
    if (std::isinf(v)) {
        value_ = std::copysign(
            std::ldexp(std::ldexp(1.0L, kSignificandBits) - 1, 127 - kSignificandBits), v);
        return;
    }
    int e = 0;
    const long double r = RoundSignificand(v, e);
    if (e < -127) return;  // below 2^-128: zero
    if (e > 127) {
        value_ = std::copysign(
            std::ldexp(std::ldexp(1.0L, kSignificandBits) - 1, 127 - kSignificandBits), v);
        return;
    }
    value_ = r;
}

std::array<std::uint8_t, 6> Real48::Bytes() const {
    std::array<std::uint8_t, 6> b{};
    if (value_ == 0) return b;
    int e = 0;
    const long double m = std::frexp(std::fabs(value_), &e);
    b[0] = std::uint8_t(e + 128);
    // 39 stored fraction bits below the implied leading 1.
    const auto bits =
        static_cast<std::uint64_t>(std::ldexp(m, kSignificandBits)) & ((1ULL << 39) - 1);
    for (int i = 0; i < 5; ++i) b[std::size_t(i) + 1] = std::uint8_t(bits >> (8 * i));
    if (value_ < 0) b[5] |= 0x80;
    return b;
}
