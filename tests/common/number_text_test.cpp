#include "common/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/real48.h"

namespace {

TEST(IntText, RightAlignsInItsWidth) {
    EXPECT_EQ(IntText(0, 0), "0");
    EXPECT_EQ(IntText(7, 3), "  7");
    EXPECT_EQ(IntText(-5, 3), " -5");
    EXPECT_EQ(IntText(12345, 3), "12345");  // wider than the field: in full
    EXPECT_EQ(IntText(-59, 0), "-59");
    EXPECT_EQ(IntText(std::numeric_limits<long long>::min(), 0), "-9223372036854775808");
}

struct FixedCase {
    long double value;
    int width, decimals;
    const char* text;
};

TEST(FixedText, RoundsHalfUpOnTheExactDecimalValue) {
    const std::vector<FixedCase> cases = {
        // the settings header line
        {2.5, 6, 3, " 2.500"},
        {1, 5, 0, "    1"},
        {7.95775, 10, 5, "   7.95775"},
        {9, 3, 0, "  9"},
        {9.5, 3, 0, " 10"},
        {123.5, 6, 3, "123.500"},  // longer than its width: never cut
        // exact ties in binary go up in magnitude
        {0.125L, 0, 2, "0.13"},
        {-0.125L, 0, 2, "-0.13"},
        {0.5L, 0, 0, "1"},
        {1.5L, 0, 0, "2"},
        {2.5L, 0, 0, "3"},
        {-2.5L, 5, 0, "   -3"},
        // decimal ties that the binary value misses on either side
        {2.675, 0, 2, "2.67"},                // 2.67499999999999982...
        {1.005, 0, 2, "1.00"},                // 1.00499999999999989...
        {0.995, 0, 2, "0.99"},                // 0.99499999999999999...
        {1.0000000005, 0, 9, "1.000000001"},  // 1.00000000050000004...
        {0.99999999995, 0, 10, "0.9999999999"},
        {0.99999999995, 0, 9, "1.000000000"},  // the carry runs through
        {9.9999, 0, 2, "10.00"},
        // below 1, zero and signs
        {0.001, 0, 2, "0.00"},
        {-0.001L, 0, 2, "-0.00"},  // a negative value keeps its sign
        {-0.0L, 0, 2, "0.00"},     // negative zero is not negative
        {0, 4, 0, "   0"},
        {0.7088607594936709, 11, 8, " 0.70886076"},
        {1.13e-5, 10, 8, "0.00001130"},
        {15.5, 13, 9, " 15.500000000"},
        {-1, 0, 0, "-1"},
        // beyond 64 bits and beyond 19 decimals: the exact path
        {0x1p70L, 0, 1, "1180591620717411303424.0"},
        {0.1, 0, 25, "0.1000000000000000055511151"},
        {0.1, 0, 56, "0.10000000000000000555111512312578270211815834045410156250"},
        {std::numeric_limits<long double>::denorm_min(), 0, 3, "0.000"},
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FixedText(c.value, c.width, c.decimals), c.text);
        std::string line = "ab";  // the in-place form appends the same text
        AppendFixedText(line, c.value, c.width, c.decimals);
        EXPECT_EQ(line, std::string("ab") + c.text);
    }
}

// The in-place forms against the general ones where they part ways: the
// last 64-bit quotient, ties, widths exceeded, signs, huge and odd arguments.
TEST(AppendText, WritesWhatTheGeneralFormsWrite) {
    const long double u64max = 18446744073709551615.0L;
    const std::vector<FixedCase> fixed = {
        {0.000000005L, 10, 8, nullptr},  // a decimal tie the binary value misses
        {0.499999995L, 10, 8, nullptr},
        {-0.00000000499L, 10, 8, nullptr},
        {0.7088607594936709, 11, 8, nullptr},
        {99999999.999999995L, 11, 8, nullptr},    // the carry widens the text beyond the field
        {184467440737.09551615L, 0, 8, nullptr},  // the quotient about 2^64
        {u64max, 0, 0, nullptr},
        {u64max + 1, 0, 0, nullptr},  // 2^64: beyond the in-place way
        {0x1p63L, 5, 19, nullptr},
        {0x1p-70L, 0, 19, nullptr},
        {1e300L, 0, 8, nullptr},
        {1e-4000L, 10, 8, nullptr},
        {2.5, 300, 3, nullptr},  // a wild width is cut to 255
        {2.5, -4, 3, nullptr},
        {2.5, 0, -3, nullptr},  // so are negative decimals, to none
        {2.5, 0, 20, nullptr},
        {std::numeric_limits<long double>::infinity(), 11, 8, nullptr},
        {-std::numeric_limits<long double>::infinity(), 0, 8, nullptr},
        {std::nanl(""), 10, 8, nullptr},
    };
    for (const FixedCase& c : fixed) {
        SCOPED_TRACE(FixedText(c.value, 0, 30));
        std::string line = "x";
        AppendFixedText(line, c.value, c.width, c.decimals);
        EXPECT_EQ(line, "x" + FixedText(c.value, c.width, c.decimals)) << c.width << ":" << c.decimals;
        line = "x";
        AppendFixedText(line, -c.value, c.width, c.decimals);
        EXPECT_EQ(line, "x" + FixedText(-c.value, c.width, c.decimals)) << c.width << ":" << c.decimals;
    }
    for (const long long v :
         {0LL, 7LL, -5LL, 12345LL, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()})
        for (const int width : {-1, 0, 3, 5, 300}) {
            std::string line = "x";
            AppendIntText(line, v, width);
            EXPECT_EQ(line, "x" + IntText(v, width)) << v << " in " << width;
        }
}

// The double form reads the double's own bits: it must write what the
// general form writes of the same value, or leave the value to it.
TEST(PutText, ADoubleIsWrittenAsTheGeneralFormWritesIt) {
    std::mt19937_64 rng(20261225);
    std::vector<double> values = {
        0.5,    0.70886075949367089,     1.13e-5, 99.999999995, 0x1p52, 0x1p53 - 1, 0x1p53, 0x1p63, 0x1p64,
        5e-324, 2.2250738585072014e-308, 1e-9,    0.000000005};
    for (int n = 0; n < 3000; ++n) {
        double v = std::bit_cast<double>(rng());
        if (n % 3 == 0) v = std::ldexp(double(rng() >> 11), int(rng() % 120) - 110);
        if (std::isfinite(v)) values.push_back(v);
    }
    int inPlace = 0;
    for (const double value : values)
        for (const double v : {value, -value}) {
            const int decimals = int(rng() % 21) - 1, width = int(rng() % 30);
            char buf[300];
            const char* end = PutFixedText(buf, sizeof buf, v, width, decimals);
            if (!end) continue;
            ++inPlace;
            EXPECT_EQ(std::string(buf, std::size_t(end - buf)), FixedText(static_cast<long double>(v), width, decimals))
                << v << " " << width << ":" << decimals;
        }
    EXPECT_GT(inPlace, 2000);  // the common values do not all take the long way
    char small[8];
    EXPECT_EQ(PutFixedText(small, sizeof small, 0.70886075949367089, 11, 8), nullptr);  // no room: nothing
    EXPECT_EQ(PutIntText(small, sizeof small, 5, 9), nullptr);
    EXPECT_NE(PutIntText(small, sizeof small, 12345678, 0), nullptr);
}

TEST(FixedText, HugeValuesAreWrittenInFull) {
    const std::string max = FixedText(std::numeric_limits<long double>::max(), 0, 2);
    EXPECT_EQ(max.size(), 4933u + 3u);
    EXPECT_EQ(max.substr(0, 10), "1189731495");
    EXPECT_EQ(max.substr(max.size() - 3), ".00");
}

TEST(NumberText, NonFiniteValuesAreHarmlessWords) {
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(FixedText(inf, 6, 2), "   INF");
    EXPECT_EQ(FixedText(-inf, 0, 2), "-INF");
    EXPECT_EQ(FixedText(std::nanl(""), 5, 2), "  NAN");
    EXPECT_EQ(SciText(inf, 10), "       INF");
    EXPECT_EQ(SciText(std::nanl(""), 0), "NAN");
}

struct SciCase {
    long double value;
    int width;
    const char* text;
};

TEST(SciText, FifteenDigitsAtWidth23AndOneAtWidth5) {
    const std::vector<SciCase> cases = {
        {2.5, 23, " 2.50000000000000E+0000"},
        {7.95775, 23, " 7.95775000000000E+0000"},
        {0, 23, " 0.00000000000000E+0000"},
        {-0.0L, 23, " 0.00000000000000E+0000"},
        {9, 23, " 9.00000000000000E+0000"},
        {-1.5, 23, "-1.50000000000000E+0000"},
        {Real48(5E-7L).Value(), 23, " 4.99999999999633E-0007"},
        {1e-4, 5, " 1.0E-0004"},
        {1e-4L, 5, " 1.0E-0004"},
        {0.125L, 10, " 1.3E-0001"},  // tie up in magnitude
        {-0.125L, 10, "-1.3E-0001"},
        {9.96, 5, " 1.0E+0001"},  // the carry moves the exponent
        {9.94, 0, " 9.9E+0000"},  // width below 10: still one digit after the point
        {123456, 12, " 1.235E+0005"},
        {std::numeric_limits<long double>::max(), 23, " 1.18973149535723E+4932"},
        {std::numeric_limits<long double>::denorm_min(), 23, " 3.64519953188247E-4951"},
        {std::numeric_limits<long double>::min(), 23, " 3.36210314311209E-4932"},
    };
    for (const SciCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SciText(c.value, c.width), c.text);
    }
}

// The exact expansion that glibc prints when asked for every digit, with the
// half-up rule applied by hand: an independent check of both paths.
struct Expansion {
    std::string digits;  // no point, no sign
    int pointAt;         // digits before the point
};

Expansion GlibcExact(long double magnitude) {
    int exp = 0;
    std::frexp(magnitude, &exp);
    const int fraction = std::max(0, 64 - exp);  // enough for every digit
    std::vector<char> buf(std::size_t(fraction) + 5000);
    std::snprintf(buf.data(), buf.size(), "%.*Lf", fraction, magnitude);
    std::string s(buf.data());
    const std::size_t point = s.find('.');
    Expansion e;
    e.pointAt = int(point == std::string::npos ? s.size() : point);
    e.digits = point == std::string::npos ? s : s.substr(0, point) + s.substr(point + 1);
    return e;
}

std::string RoundUpDigits(std::string d, std::size_t keep, bool& carry) {
    const bool up = keep < d.size() && d[keep] >= '5';
    d.resize(keep, '0');
    carry = false;
    if (!up) return d;
    std::size_t i = keep;
    while (i > 0 && d[i - 1] == '9') d[--i] = '0';
    if (i == 0)
        carry = true;
    else
        ++d[i - 1];
    return d;
}

std::string OracleFixed(long double v, int decimals) {
    Expansion e = GlibcExact(std::fabs(v));
    bool carry = false;
    std::string d = RoundUpDigits(e.digits, std::size_t(e.pointAt + decimals), carry);
    if (carry) {
        d.insert(d.begin(), '1');
        ++e.pointAt;
    }
    std::string whole = d.substr(0, std::size_t(e.pointAt));
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    std::string text = v < 0 ? "-" : "";
    text += whole;
    if (decimals > 0) text.append(".").append(d, std::size_t(e.pointAt));
    return text;
}

std::string OracleSci(long double v, int width) {
    const int k = std::max(width - 9, 1);
    const Expansion e = GlibcExact(std::fabs(v));
    const std::size_t first = e.digits.find_first_not_of('0');
    int exp10 = e.pointAt - int(first) - 1;
    bool carry = false;
    std::string d = RoundUpDigits(e.digits.substr(first), std::size_t(k + 1), carry);
    if (carry) {
        d = std::string("1").append(d, 0, std::size_t(k));
        ++exp10;
    }
    char ex[16];
    std::snprintf(ex, sizeof ex, "E%c%04d", exp10 < 0 ? '-' : '+', std::abs(exp10));
    return std::string(v < 0 ? "-" : " ") + d[0] + "." + d.substr(1) + ex;
}

TEST(NumberText, AgreesWithTheExactExpansionOnRandomValues) {
    std::mt19937_64 rng(20260521);
    std::uniform_int_distribution<int> expDist(-80, 80);
    for (int n = 0; n < 3000; ++n) {
        // Random 64-bit significands over a wide range of magnitudes, and
        // values that sit exactly on a decimal tie.
        long double v = std::ldexp(static_cast<long double>(rng() | (1ULL << 63)), expDist(rng) - 64);
        if (n % 5 == 0) v = static_cast<long double>(rng() % 100000) / 8;  // ties at 1 to 3 decimals
        if (n % 20 == 1) v = std::ldexp(v, int(rng() % 32000) - 16000);    // far out of the common range
        if (v == 0) continue;
        if (n % 2) v = -v;
        const int decimals = int(rng() % 24);
        const int width = int(rng() % 30);
        SCOPED_TRACE(OracleFixed(v, 30));
        EXPECT_EQ(FixedText(v, 0, decimals), OracleFixed(v, decimals));
        std::string appended;
        AppendFixedText(appended, v, width, decimals);
        EXPECT_EQ(appended, FixedText(v, width, decimals));
        EXPECT_EQ(SciText(v, width), OracleSci(v, width));
    }
}

}  // namespace
