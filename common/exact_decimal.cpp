/*
 * Splits a magnitude once, in the constructor, into a decimal integer string and a binary
 * fixed-point fraction. Each NextNine then multiplies the remaining fraction by 10^9 and hands out
 * what crosses the point, so digits come in order and are consumed as they are read.
 * AppendFraction keeps the unused rest of a group in pending_, which a direct NextNine call does
 * not look at.
 */
#include "common/exact_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr std::uint32_t kNine = 1000000000;

// Decimal digits of a little-endian bignum (consumed).
std::string BigToDecimal(std::vector<std::uint32_t> limbs) {
    std::vector<std::uint32_t> chunks;  // base 10^9, least significant first
    while (!limbs.empty()) {
        std::uint64_t rem = 0;
        for (std::size_t i = limbs.size(); i-- > 0;) {
            // rem stays below 10^9, so cur / kNine fits 32 bits.
            const std::uint64_t cur = (rem << 32) | limbs[i];
            limbs[i] = std::uint32_t(cur / kNine);
            rem = cur % kNine;
        }
        chunks.push_back(std::uint32_t(rem));
        while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
    }
    std::string out;
    if (chunks.empty()) return out;
    char buf[16];
    // Only the top chunk drops its leading zeros: chunks {5, 1} give "1000000005".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, chunks.back());
    out.assign(buf, end);
    for (std::size_t i = chunks.size() - 1; i-- > 0;) {
        NineDigits(chunks[i], buf);
        out.append(buf, 9);
    }
    return out;
}

}  // namespace

void NineDigits(std::uint32_t chunk, char* out) {
    for (int i = 8; i >= 0; --i) {
        out[i] = char('0' + chunk % 10);
        chunk /= 10;
    }
}

TExactDecimal::TExactDecimal(long double magnitude) {
    // The negated test also catches NaN; such input and zero leave no integer digits and a
    // fraction that reads as zeros.
    if (!(magnitude > 0) || !std::isfinite(magnitude)) return;
    int exp = 0;
    const long double f = std::frexp(magnitude, &exp);             // [0.5, 1)
    const auto m = static_cast<std::uint64_t>(std::ldexp(f, 64));  // exact: 64-bit significand
    const int e = exp - 64;                                        // magnitude = m * 2^e

    if (e >= 0) {
        // An integer: m shifted left by e bits.
        const std::size_t word = std::size_t(e) / 32;
        const unsigned bit = unsigned(e) % 32;
        // m shifted by at most 31 bits spans up to 95 bits, hence three limbs from `word` on.
        std::vector<std::uint32_t> limbs(word + 3, 0);
        const unsigned __int128 shifted = static_cast<unsigned __int128>(m) << bit;
        for (std::size_t i = 0; i < 3; ++i) limbs[word + i] = std::uint32_t(shifted >> (32 * i));
        while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
        integer_ = BigToDecimal(std::move(limbs));
        return;
    }

    const unsigned s = unsigned(-e);  // bits after the point
    std::uint64_t frac = m;
    // From s = 64 on the value is below 1 and shifting m by s would be undefined. For 2.5, m = 5 *
    // 2^61 and s = 62, so whole = 2 and frac = 2^61.
    if (s < 64) {
        const std::uint64_t whole = m >> s;
        if (whole != 0) {
            char buf[24];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, whole);
            integer_.assign(buf, end);
        }
        frac = m & ((std::uint64_t(1) << s) - 1);
    }
    const std::size_t limbs = (s + 31) / 32;
    const unsigned pad = unsigned(32 * limbs - s);  // frac << pad fills whole limbs
    fraction_.assign(limbs, 0);
    const unsigned __int128 placed = static_cast<unsigned __int128>(frac) << pad;
    for (std::size_t i = 0; i < 3 && i < limbs; ++i)
        fraction_[i] = std::uint32_t(placed >> (32 * i));
    while (lowest_ < fraction_.size() && fraction_[lowest_] == 0) ++lowest_;
}

std::uint32_t TExactDecimal::NextNine() {
    std::uint64_t carry = 0;
    // Limbs below lowest_ are zero and yield no carry. Each product gains nine factors of two, so
    // low limbs empty out and later calls get shorter.
    for (std::size_t i = lowest_; i < fraction_.size(); ++i) {
        const std::uint64_t cur = std::uint64_t(fraction_[i]) * kNine + carry;
        fraction_[i] = std::uint32_t(cur);
        carry = cur >> 32;
    }
    while (lowest_ < fraction_.size() && fraction_[lowest_] == 0) ++lowest_;
    return std::uint32_t(carry);
}

void TExactDecimal::AppendFraction(std::string& out, std::size_t count) {
    while (count > 0) {
        if (pending_.empty()) {
            char buf[9];
            NineDigits(NextNine(), buf);
            pending_.assign(buf, 9);
        }
        const std::size_t n = std::min(count, pending_.size());
        out.append(pending_, 0, n);
        pending_.erase(0, n);
        count -= n;
    }
}
