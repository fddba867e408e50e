#include "common/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "common/exact_decimal.h"
#include "common/extended.h"

namespace {

// Widths and digit counts beyond any string the program holds are cut here,
// so that a wild argument cannot ask for a huge allocation.
constexpr int kMaxField = 255;

int Clamp(int v) { return std::clamp(v, 0, kMaxField); }

std::string Padded(const char* text, std::size_t len, int width) {
    const std::size_t w = std::size_t(Clamp(width));
    std::string out;
    out.reserve(std::max(w, len));
    if (len < w) out.append(w - len, ' ');
    out.append(text, len);
    return out;
}

std::string Padded(const std::string& text, int width) {
    return Padded(text.data(), text.size(), width);
}

std::string NonFinite(long double value, int width) {
    if (std::isnan(value)) return Padded(std::string("NAN"), width);
    return Padded(std::string(value < 0 ? "-INF" : "INF"), width);
}

// Rounds the digit string to its first `keep` digits, half up on the digit
// that follows; returns true when the carry ran out of the front (the kept
// digits are then all zero and a leading "1" is due).
bool RoundDigits(std::string& digits, std::size_t keep) {
    const bool up = keep < digits.size() && digits[keep] >= '5';
    digits.resize(keep);
    if (!up) return false;
    for (std::size_t i = keep; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

constexpr std::uint64_t kPow10[20] = {1ULL,
                                      10ULL,
                                      100ULL,
                                      1000ULL,
                                      10000ULL,
                                      100000ULL,
                                      1000000ULL,
                                      10000000ULL,
                                      100000000ULL,
                                      1000000000ULL,
                                      10000000000ULL,
                                      100000000000ULL,
                                      1000000000000ULL,
                                      10000000000000ULL,
                                      100000000000000ULL,
                                      1000000000000000ULL,
                                      10000000000000000ULL,
                                      100000000000000000ULL,
                                      1000000000000000000ULL,
                                      10000000000000000000ULL};

// Decimal digits of a 128-bit value, written backwards from `end`; returns
// where they begin.
char* U128Digits(unsigned __int128 v, char* end) {
    char* p = end;
    while (v >= kPow10[19]) {
        std::uint64_t chunk = std::uint64_t(v % kPow10[19]);
        v /= kPow10[19];
        for (int i = 0; i < 19; ++i, chunk /= 10) *--p = char('0' + chunk % 10);
    }
    std::uint64_t top = std::uint64_t(v);
    do *--p = char('0' + top % 10);
    while ((top /= 10) != 0);
    return p;
}

// The common case: a magnitude below 2^64 and at most 19 decimals. Then the
// value times 10^d is m * 10^d / 2^s with m * 10^d below 2^128, and the
// rounding needs only the bit below the point.
std::string FixedFast(bool negative, std::uint64_t m, unsigned s, int width, int decimals) {
    const unsigned __int128 p = static_cast<unsigned __int128>(m) * kPow10[decimals];
    unsigned __int128 q = 0;
    bool up = false;
    if (s == 0) {
        q = p;
    } else if (s < 128) {
        q = p >> s;
        up = ((p >> (s - 1)) & 1) != 0;
    } else if (s == 128) {
        up = (p >> 127) != 0;
    }
    if (up) ++q;

    char buf[96];
    char* end = buf + sizeof buf;
    char* digits = U128Digits(q, end);
    // At least one digit before the point.
    while (end - digits < decimals + 1) *--digits = '0';
    char text[100];
    char* t = text;
    if (negative) *t++ = '-';
    const std::ptrdiff_t intLen = (end - digits) - decimals;
    t = std::copy(digits, digits + intLen, t);
    if (decimals > 0) {
        *t++ = '.';
        t = std::copy(digits + intLen, end, t);
    }
    return Padded(text, std::size_t(t - text), width);
}

std::string FixedExact(bool negative, long double magnitude, int width, int decimals) {
    TExactDecimal x(magnitude);
    std::string digits = x.IntegerDigits();
    std::size_t intLen = digits.size();
    x.AppendFraction(digits, std::size_t(decimals) + 1);
    if (RoundDigits(digits, intLen + std::size_t(decimals))) {
        digits.insert(digits.begin(), '1');
        ++intLen;
    }
    std::string text;
    if (negative) text += '-';
    if (intLen == 0)
        text += '0';
    else
        text.append(digits, 0, intLen);
    if (decimals > 0) {
        text += '.';
        text.append(digits, intLen, std::string::npos);
    }
    return Padded(text, width);
}

}  // namespace

std::string IntText(long long value, int width) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return Padded(buf, std::size_t(end - buf), width);
}

std::string FixedText(long double value, int width, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value, width);
    decimals = Clamp(decimals);
    const bool negative = value < 0;
    const long double magnitude = std::fabs(value);
    int exp = 0;
    const long double f = std::frexp(magnitude, &exp);  // exp is 0 for a zero
    if (exp <= 64 && decimals <= 19)
        return FixedFast(negative, static_cast<std::uint64_t>(std::ldexp(f, 64)),
                         unsigned(64 - exp), width, decimals);
    return FixedExact(negative, magnitude, width, decimals);
}

std::string SciText(long double value, int width) {
    if (!std::isfinite(value)) return NonFinite(value, width);
    const std::size_t k = std::size_t(std::max(Clamp(width) - 9, 1));  // digits after the point
    const long double magnitude = std::fabs(value);

    std::string sig;  // significant digits, k + 1 kept after rounding
    int exp10 = 0;
    if (magnitude == 0) {
        sig.assign(k + 1, '0');
    } else {
        TExactDecimal x(magnitude);
        if (!x.IntegerDigits().empty()) {
            sig = x.IntegerDigits();
            exp10 = int(sig.size()) - 1;
        } else {
            // Below 1: skip the zeros after the point to the first digit.
            int zeros = 0;
            std::uint32_t chunk;
            while ((chunk = x.NextNine()) == 0) zeros += 9;
            char buf[9];
            NineDigits(chunk, buf);
            int lead = 0;
            while (buf[lead] == '0') ++lead;
            exp10 = -(zeros + lead + 1);
            sig.assign(buf + lead, buf + 9);
        }
        if (sig.size() < k + 2) x.AppendFraction(sig, k + 2 - sig.size());
        if (RoundDigits(sig, k + 1)) {
            sig.insert(sig.begin(), '1');
            sig.pop_back();
            ++exp10;
        }
    }

    std::string text;
    text.reserve(k + 12);
    text += value < 0 ? '-' : ' ';
    text += sig[0];
    text += '.';
    text.append(sig, 1, k);
    text += 'E';
    text += exp10 < 0 ? '-' : '+';
    const std::string e = IntText(std::abs(exp10), 0);
    if (e.size() < 4) text.append(4 - e.size(), '0');
    text += e;
    return Padded(text, width);
}

namespace {

// A finite magnitude as m / 2^s with a 64-bit m; false when s would fall
// below zero (2^64 and above). The x87 format is taken apart directly: two
// library calls per number otherwise.
bool SplitMagnitude(long double magnitude, std::uint64_t& m, int& s) {
    if constexpr (std::numeric_limits<long double>::digits == 64 &&
                  std::endian::native == std::endian::little) {
        std::uint16_t top = 0;
        std::memcpy(&m, &magnitude, sizeof m);
        std::memcpy(&top, reinterpret_cast<const unsigned char*>(&magnitude) + 8, sizeof top);
        const int e = top & 0x7fff;
        s = 16383 + 63 - (e == 0 ? 1 : e);  // a subnormal's exponent is that of the least normal
    } else {
        int exp = 0;
        const long double f = std::frexp(magnitude, &exp);  // exp is 0 for a zero
        m = static_cast<std::uint64_t>(std::ldexp(f, 64));
        s = 64 - exp;
    }
    return s >= 0;
}

// The same for a double, from its own bits.
bool SplitMagnitude(double magnitude, std::uint64_t& m, int& s) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int e = int(bits >> 52) & 0x7ff;
    m = bits & ((std::uint64_t{1} << 52) - 1);
    if (e != 0) m |= std::uint64_t{1} << 52;
    s = 1075 - (e == 0 ? 1 : e);
    return s >= 0;
}

// Two digits at a time from the end: exactly `count` digits of v, which has
// no more.
void PutDigits(char* to, std::uint64_t v, std::size_t count) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char* p = to + count;
    while (count >= 2) {
        const std::size_t i = std::size_t(v % 100) * 2;
        v /= 100;
        p -= 2;
        std::memcpy(p, kPairs + i, 2);
        count -= 2;
    }
    if (count) *--p = char('0' + v);
}

std::size_t DigitCount(std::uint64_t v) {
    std::size_t n = 1;
    while (n < 20 && v >= kPow10[n]) ++n;
    return n;
}

// The fixed text of m / 2^s (s >= 0) with the sign of `minus`, rounded to
// `decimals` as FixedText rounds, or nullptr (see PutFixedText).
char* PutFixedSplit(char* to, std::size_t room, std::uint64_t m, int shift, bool minus, int width,
                    int decimals) {
    if (decimals < 0 || decimals > 19) return nullptr;
    // The value times 10^decimals, m * 10^d / 2^s rounded half up, from the
    // exact product: only the bit below the point decides.
    const unsigned s = unsigned(shift);
    const unsigned __int128 p = static_cast<unsigned __int128>(m) * kPow10[decimals];
    unsigned __int128 q = 0;
    if (s == 0)
        q = p;
    else if (s < 128)
        q = (p >> s) + ((p >> (s - 1)) & 1);
    else if (s == 128)
        q = p >> 127;
    if (q > ~std::uint64_t{0}) return nullptr;
    const auto d = std::size_t(decimals);
    const std::size_t digits =
        std::max(DigitCount(std::uint64_t(q)), d + 1);  // "0" before the point
    const std::size_t len = std::size_t(minus) + digits + (d > 0 ? 1 : 0);
    const std::size_t w = std::size_t(Clamp(width));
    const std::size_t pad = len < w ? w - len : 0;
    if (pad + len > room) return nullptr;
    to = std::fill_n(to, pad, ' ');
    if (minus) *to++ = '-';
    const std::uint64_t whole = d > 0 ? std::uint64_t(q) / kPow10[d] : std::uint64_t(q);
    PutDigits(to, whole, digits - d);
    to += digits - d;
    if (d > 0) {
        *to++ = '.';
        PutDigits(to, std::uint64_t(q) - whole * kPow10[d], d);
        to += d;
    }
    return to;
}

}  // namespace

char* PutIntText(char* to, std::size_t room, long long value, int width) {
    const bool minus = value < 0;
    const std::uint64_t magnitude = minus ? 0 - std::uint64_t(value) : std::uint64_t(value);
    const std::size_t digits = DigitCount(magnitude);
    const std::size_t len = std::size_t(minus) + digits;
    const std::size_t w = std::size_t(Clamp(width));
    const std::size_t pad = len < w ? w - len : 0;
    if (pad + len > room) return nullptr;
    to = std::fill_n(to, pad, ' ');
    if (minus) *to++ = '-';
    PutDigits(to, magnitude, digits);
    return to + digits;
}

char* PutFixedText(char* to, std::size_t room, long double value, int width, int decimals) {
    std::uint64_t m = 0;
    int shift = 0;
    if (!std::isfinite(value) || !SplitMagnitude(std::fabs(value), m, shift)) return nullptr;
    return PutFixedSplit(to, room, m, shift, value < 0, width, decimals);
}

char* PutFixedText(char* to, std::size_t room, double value, int width, int decimals) {
    std::uint64_t m = 0;
    int shift = 0;
    if (!std::isfinite(value) || !SplitMagnitude(std::fabs(value), m, shift)) return nullptr;
    return PutFixedSplit(to, room, m, shift, value < 0, width, decimals);
}

void AppendIntText(std::string& to, long long value, int width) {
    char buf[kMaxField + 24];
    to.append(buf, std::size_t(PutIntText(buf, sizeof buf, value, width) - buf));
}

void AppendFixedText(std::string& to, long double value, int width, int decimals) {
    char buf[kMaxField + 24];
    if (const char* end = PutFixedText(buf, sizeof buf, value, width, decimals))
        to.append(buf, std::size_t(end - buf));
    else
        to += FixedText(value, width, decimals);
}
