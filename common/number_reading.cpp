#include "common/number_reading.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "common/extended.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The "C" locale, so that the user's locale cannot change the decimal point.
locale_t CLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
    return loc;
}

// 10^k for k <= 27 is exact in 64 bits of significand (5^27 < 2^64).
constexpr int kExactPow10 = 27;
long double ExactPow10(int k) {
    long double p = 1;
    for (int i = 0; i < k; ++i) p *= 10;
    return p;
}

}  // namespace

std::optional<long double> ParseReal(std::string_view t) {
    std::size_t i = 0;
    const std::size_t n = t.size();
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';

    // Significant digits, as long as they fit a 64-bit integer exactly.
    std::uint64_t mantissa = 0;
    int significant = 0;  // digits after leading zeros
    long long scale = 0;  // power of ten the mantissa is to be multiplied by
    auto takeDigit = [&](char c, bool afterPoint) {
        if (significant == 0 && c == '0') {
            if (afterPoint) --scale;
            return;
        }
        ++significant;
        if (significant <= 19) {
            mantissa = mantissa * 10 + std::uint64_t(c - '0');
            if (afterPoint) --scale;
        } else if (!afterPoint) {
            ++scale;
        }
    };

    const std::size_t intStart = i;
    while (i < n && IsDigit(t[i])) takeDigit(t[i++], false);
    if (i == intStart) return std::nullopt;
    if (i < n && t[i] == '.') {
        const std::size_t fracStart = ++i;
        while (i < n && IsDigit(t[i])) takeDigit(t[i++], true);
        if (i == fracStart) return std::nullopt;
    }
    long long exponent = 0;
    if (i < n && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (t[i] == '+' || t[i] == '-')) expNegative = t[i++] == '-';
        const std::size_t expStart = i;
        while (i < n && IsDigit(t[i])) {
            // Far beyond any long double exponent; stop counting, keep the meaning.
            if (exponent < 1000000) exponent = exponent * 10 + (t[i] - '0');
            ++i;
        }
        if (i == expStart) return std::nullopt;
        if (expNegative) exponent = -exponent;
    }
    if (i != n) return std::nullopt;

    if (significant == 0) return negative ? -0.0L : 0.0L;

    // One correctly rounded operation on exact operands is itself correctly
    // rounded: the common case of a short mantissa and a small exponent.
    const long long power = scale + exponent;
    if (significant <= 19 && power >= -kExactPow10 && power <= kExactPow10) {
        const long double m = static_cast<long double>(mantissa);
        const long double v = power >= 0 ? m * ExactPow10(int(power)) : m / ExactPow10(int(-power));
        return negative ? -v : v;
    }

    const std::string text(t);  // strtold needs a terminated string
    errno = 0;
    const long double v = strtold_l(text.c_str(), nullptr, CLocale());
    if (std::isinf(v)) return std::nullopt;  // beyond the range
    return v;
}

std::optional<std::int64_t> ParseWhole(std::string_view t) {
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i == t.size()) return std::nullopt;
    // Accumulate the magnitude as unsigned so that -2^63 still fits.
    constexpr std::uint64_t kLimit = std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1;
    std::uint64_t v = 0;
    for (; i < t.size(); ++i) {
        if (!IsDigit(t[i])) return std::nullopt;
        const std::uint64_t d = std::uint64_t(t[i] - '0');
        if (v > (kLimit - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    if (!negative && v == kLimit) return std::nullopt;
    return negative ? std::int64_t(0 - v) : std::int64_t(v);
}

long double ReadReal(TTextFile& f) {
    const std::string token = f.ReadToken();
    if (token.empty()) return 0;
    const auto v = ParseReal(token);
    if (!v) {
        f.Fail(ioInvalidNumber);
        return 0;
    }
    return *v;
}

std::int64_t ReadWhole(TTextFile& f) {
    const std::string token = f.ReadToken();
    if (token.empty()) return 0;
    const auto v = ParseWhole(token);
    if (!v) {
        f.Fail(ioInvalidNumber);
        return 0;
    }
    return *v;
}

namespace {
std::string_view SkipBlanks(std::string_view text) {
    const std::size_t p = text.find_first_not_of(' ');
    return p == std::string_view::npos ? std::string_view{} : text.substr(p);
}
}  // namespace

std::optional<long double> ValReal(std::string_view text) { return ParseReal(SkipBlanks(text)); }

std::optional<std::int64_t> ValWhole(std::string_view text) { return ParseWhole(SkipBlanks(text)); }
