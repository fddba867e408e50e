// Every reader takes any bytes without harm.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calc/dictionary.h"
#include "calc/settings.h"
#include "results/line_collection.h"
#include "tests/support/reader_invariants.h"
#include "tests/support/scratch_dir.h"

namespace {

// Builds the same bytes on each run: unsigned arithmetic wraps at 2^32 by definition, and the top
// byte of x is kept because the low bits of such a generator repeat after short cycles. The second
// loop then adds the byte values 0 to 255 once each, so no value depends on chance.
std::string Binary(std::size_t n) {
    std::string s;
    std::uint32_t x = 12345;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        s += char(x >> 24);
    }
    for (int c = 0; c < 256; ++c) s += char(c);
    return s;
}

struct BadInput {
    const char* what;
    std::string bytes;
};

std::vector<BadInput> BadInputs() {
    // The digit 1 and 399 zeros, that is 10^399, which is beyond the range of a double.
    const std::string digits400 = "1" + std::string(399, '0');
    // In the last entry the literals are split because a hex escape takes as many hex digits as
    // follow: "\x111" would be read as one escape, not as 0x11 and the digit 1.
    return {
        {"empty", ""},
        {"binary", Binary(8192)},
        {"100,000-character line", std::string(100000, 'a') + "\r\n20 1\r\n"},
        {"100,000-digit number", std::string(100000, '7') + " 1\r\n20 1\r\n"},
        {"Ctrl+Z in the middle", "2.5 1 7.9 9 0 0 9 1E-4\r\n \x1a 20 1\r\n25 1\r\n"},
        {"lone CRs", "20 1\r25 2\r\r\r30 1\r"},
        {"400-digit numbers", digits400 + " " + digits400 + " 0." + digits400 + " -" + digits400 + " 1E-" + digits400 +
                                  "\r\n" + digits400 + "\r\n"},
        {"only line ends", "\r\n\n\r\r\n\n\n"},
        {"signs and points", "- + . E e -E 1e 1.e .5 5. +-1 1e+ --\r\n"},
        {"control characters as blanks, a half-turn angle",
         "1\x11"
         "1\x11"
         "1\x11"
         "180\x19"},
    };
}

class BadInputTest : public ::testing::Test {
protected:
    TScratchDir dir_;
};

TEST_F(BadInputTest, SettingsReader) {
    for (const auto& in : BadInputs()) {
        WriteBytes("davuz.cnf", in.bytes);
        // New settings with defaults for each input, so that nothing read from the previous input
        // can reach this check.
        TMachineSettings s;
        LoadDefaultSettings(s);
        LoadSettings(s, "davuz.cnf");
        EXPECT_EQ(SettingsViolation(s), "") << in.what;
    }
}

TEST_F(BadInputTest, DictionaryReader) {
    TWorkFiles files;
    for (const auto& in : BadInputs()) {
        WriteBytes(files.DictionaryFile, in.bytes);
        TGearTable t;
        LoadDictionary(TDictionaryLoad::Quiet, t, files, nullptr);
        EXPECT_EQ(GearTableViolation(t), "") << in.what;
    }
}

TEST_F(BadInputTest, ListReader) {
    TWorkFiles files;
    files.ListFile = "list";
    TMachineSettings s;
    for (const auto& in : BadInputs()) {
        WriteBytes(files.ListFile, in.bytes);
        for (ListMode mode : {lmArchive, lmResults, lmSuitable}) {
            // An empty header line and a settings header line both.
            for (const std::string& header : {std::string(), std::string(in.bytes.substr(0, 40))}) {
                s.HeaderLine = header;
                EXPECT_EQ(ListViolation(TLineCollection(mode, {}, files, s)), "") << in.what;
            }
        }
    }
}

}  // namespace
