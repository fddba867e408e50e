/*
 * Pins down how decimal text becomes a number at three levels: a bare token, a string that may
 * start with blanks, and the next token of an open text file. The first two answer failure with an
 * empty optional, while the file readers return 0 and leave the error in the file until IOResult
 * takes it. Results are compared for exact equality, so an error in the last bit fails. Order
 * matters in the file tests, since the reads share one position and one pending error.
 */
#include "common/number_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

struct RealCase {
    const char* token;
    // A double would not do: 9007199254740993 would be rounded and 1e400L would overflow.
    long double value;
};

TEST(ParseReal, AcceptsSignDigitsPointAndExponent) {
    const std::vector<RealCase> cases = {
        {"0", 0},
        {"7", 7},
        {"+1.5", 1.5},
        {"-1.5", -1.5},
        {"00012.50", 12.5},
        {"1e3", 1000},
        {"1E-3", 1e-3L},
        {"2.5E+0000", 2.5},
        {"7.95775000000000E+0000", 7.95775L},
        {"4.99999999999633E-0007", 4.99999999999633E-7L},
        {"0.1", 0.1L},
        {"0.00001130", 0.00001130L},
        {"1e27", 1e27L},
        {"123456789012345678e-27", 123456789012345678e-27L},
        {"9007199254740993", 9007199254740993.0L},  // exact in 64 bits, not in a double
        {"18446744073709551617", 0x1p64L},          // 2^64 + 1: a tie, to even
        {"18446744073709551619", 0x1p64L + 4},      // 2^64 + 3: a tie, to even upwards
        {"1E400", 1e400L},                          // beyond a double, inside long double
        {"1e-5000", 0},                             // below the range: 0
        {"0.0000e999999999999999999", 0},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.token);
        const auto v = ParseReal(c.token);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, c.value);
    }
    // -0 equals 0 under ==, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(*ParseReal("-0")));
}

TEST(ParseReal, RejectsWhatIsNotANumberInFull) {
    // 1e5000 is well formed but too large, so it fails, while 1e-5000 above gives 0.
    for (const char* token :
         {"",     "-",   "+",   "E5",    "e5", "5.", ".5",     "-.5",     "1e",  "1e+",   "1.5.2", "1,5",
          "0x10", "inf", "nan", "12abc", " 1", "1 ", "1e5000", "-1e5000", "--1", "1e--2", "\x1A"}) {
        SCOPED_TRACE(token);
        EXPECT_FALSE(ParseReal(token).has_value());
    }
}

TEST(ParseReal, FourHundredDigitNumbersRoundCorrectly) {
    EXPECT_EQ(ParseReal("1" + std::string(399, '0')), 1e399L);
    EXPECT_EQ(ParseReal("0." + std::string(399, '0') + "1"), 1e-400L);
    // 400 threes fall short of 1/3 by about 3e-401, far less than half a unit in the last place,
    // so both round alike.
    EXPECT_EQ(ParseReal("0." + std::string(400, '3')), 1.0L / 3);
    EXPECT_EQ(ParseReal(std::string(400, '9') + "e-400"), 1.0L);
    EXPECT_FALSE(ParseReal(std::string(5000, '9')).has_value());  // beyond the range
    EXPECT_EQ(ParseReal(std::string(100000, '0') + "1.5"), 1.5L);
}

TEST(ParseWhole, SignAndDecimalDigitsWithin64Bits) {
    EXPECT_EQ(ParseWhole("0"), 0);
    EXPECT_EQ(ParseWhole("-0"), 0);
    EXPECT_EQ(ParseWhole("+7"), 7);
    EXPECT_EQ(ParseWhole("00399"), 399);
    EXPECT_EQ(ParseWhole("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    // The minimum's magnitude is one above the maximum, so it does not fit as a positive value
    // that is negated afterwards.
    EXPECT_EQ(ParseWhole("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    for (const char* token : {"9223372036854775808", "-9223372036854775809", "99999999999999999999999", "1.0", "1e3",
                              "", "-", "+", " 1", "1 ", "$10", "0x1", "1-"}) {
        SCOPED_TRACE(token);
        EXPECT_FALSE(ParseWhole(token).has_value());
    }
}

TEST(ValNumbers, LeadingBlanksSkippedTrailingOnesInvalid) {
    EXPECT_EQ(ValReal("   0.00001130"), 0.00001130L);
    EXPECT_EQ(ValReal("2.5"), 2.5L);
    EXPECT_FALSE(ValReal(" 2.5 ").has_value());
    EXPECT_FALSE(ValReal("").has_value());
    EXPECT_FALSE(ValReal("     ").has_value());
    // A tab is no blank here, though the file readers below skip one.
    EXPECT_FALSE(ValReal("\t2.5").has_value());
    EXPECT_EQ(ValWhole("  59"), 59);
    EXPECT_EQ(ValWhole("-1"), -1);
    EXPECT_FALSE(ValWhole("59 ").has_value());
    EXPECT_FALSE(ValWhole("  ").has_value());
}

class ReadNumbersTest : public ::testing::Test {
protected:
    void Open(const std::string& bytes) {
        WriteBytes("numbers.txt", bytes);
        f_.Assign("numbers.txt");
        f_.Reset();
        ASSERT_EQ(f_.IOResult(), ioOK);
    }
    TScratchDir dir_;
    TTextFile f_;
};

TEST_F(ReadNumbersTest, ABadTokenReadsZeroAndLeavesTheErrorPending) {
    Open("2.5 abc 7\r\n8 9\r\n");
    EXPECT_EQ(ReadReal(f_), 2.5L);
    EXPECT_EQ(f_.IOResult(), ioOK);
    EXPECT_EQ(ReadReal(f_), 0);
    EXPECT_EQ(ReadWhole(f_), 0);  // blocked by the pending error
    // Taking the error also clears it; the 7, which the blocked call left unread, can then be
    // read.
    EXPECT_EQ(f_.IOResult(), ioInvalidNumber);
    EXPECT_EQ(ReadWhole(f_), 7);
    f_.SkipLn();
    EXPECT_EQ(ReadWhole(f_), 8);
}

TEST_F(ReadNumbersTest, TheEndReadsZeroWithoutAnError) {
    // Line ends and tabs separate tokens as blanks do, and the 3 behind Ctrl+Z is never reached.
    Open("  1\r\n\t-2  \x1A 3");
    EXPECT_EQ(ReadWhole(f_), 1);
    EXPECT_EQ(ReadReal(f_), -2);
    EXPECT_EQ(ReadWhole(f_), 0);  // Ctrl+Z ends the input
    EXPECT_EQ(ReadReal(f_), 0);
    EXPECT_TRUE(f_.Eof());
    EXPECT_EQ(f_.IOResult(), ioOK);
}

TEST_F(ReadNumbersTest, AWholeNumberReaderRejectsAReal) {
    Open("30 2.0\r\n");
    EXPECT_EQ(ReadWhole(f_), 30);
    // 2.0 is refused for its form, although its value is whole.
    EXPECT_EQ(ReadWhole(f_), 0);
    EXPECT_EQ(f_.IOResult(), ioInvalidNumber);
}

}  // namespace
