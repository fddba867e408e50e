/*
 * Checks how machine settings are turned into an angle and a target ratio, and how they are stored
 * in and read back from a two-line text file. The defaults and a load both end with the angle and
 * ratio derived from the other fields; code that sets those fields by hand has to call
 * ComputeRatio before it uses either. A save writes eight values and then a readable header line,
 * and a load takes both back and returns an outcome. The file tests work on relative names inside
 * a scratch directory, so they share no settings file.
 */
#include "calc/settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "common/number_text.h"
#include "tests/support/process_limits.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/unprivileged.h"

namespace {

// Starts from a new record because LoadDefaultSettings does not set the tolerance or the header
// line; both are then the record's own initial values.
TMachineSettings Defaults() {
    TMachineSettings s;
    LoadDefaultSettings(s);
    return s;
}

// Google Test builds a new fixture for each test, so a test begins without the davuz.cnf of the
// one before and can use the fixed file name.
class SettingsFileTest : public ::testing::Test {
protected:
    TScratchDir dir_;
};

TEST(ComputeRatioTest, DefaultsGiveTheKnownRatio) {
    TMachineSettings s;
    s.Module = 99;  // overwritten by the defaults
    LoadDefaultSettings(s);
    EXPECT_EQ(s.Module, 2.5);
    EXPECT_EQ(s.Starts, 1);
    EXPECT_EQ(s.MachineParam, 7.95775);
    EXPECT_EQ(s.Degrees, 9);
    EXPECT_EQ(s.Minutes, 0);
    EXPECT_EQ(s.Seconds, 0);
    EXPECT_EQ(s.AngleDeg, 9);
    EXPECT_NEAR(s.Ratio, 0.497946545669559, 1e-15);
    // The tolerance is a Real48 with 40 significant bits, which cannot hold 5E-7 exactly; printed
    // to 15 digits in a field of 23 characters, the rounding shows as 4.99999999999633E-0007.
    EXPECT_EQ(SciText(s.Tolerance.Value(), 23), " 4.99999999999633E-0007");
    EXPECT_EQ(s.HeaderLine, "");
}

// Restoring the defaults resets the machine and angle fields only, so a tolerance already chosen
// and a header line already read survive it.
TEST(ComputeRatioTest, DefaultsKeepToleranceAndHeaderLine) {
    TMachineSettings s;
    s.Tolerance = Real48(1E-3L);
    s.HeaderLine = "kept";
    LoadDefaultSettings(s);
    EXPECT_EQ(s.Tolerance, Real48(1E-3L));
    EXPECT_EQ(s.HeaderLine, "kept");
}

// 15 + 30/60 + 36/3600 = 15 + 0.5 + 0.01 = 15.51. The 1234 stands for a stale angle, which must be
// replaced and not added to.
TEST(ComputeRatioTest, AngleSumsItsParts) {
    TMachineSettings s = Defaults();
    s.Degrees = 15;
    s.Minutes = 30;
    s.Seconds = 36;
    s.AngleDeg = 1234;
    ComputeRatio(s);
    EXPECT_DOUBLE_EQ(s.AngleDeg, 15.51);
}

// The ratio is parameter * sin(angle) / (module * starts), and a result above 1 is replaced by its
// reciprocal. With module 0.5 and 9 degrees, 7.95775 * 0.156434 / 0.5 = 2.48973, which folds to
// 0.40165. The same values with module -0.5 give -2.48973, which is not above 1 and so is not
// folded.
TEST(ComputeRatioTest, RatioCases) {
    struct Case {
        const char* what;
        double module, starts, param, degrees;
        double ratio;
        double tol;
    } cases[] = {
        {"above 1 is folded", 0.5, 1, 7.95775, 9, 0.40164953796611236, 1e-16},
        {"exactly 1 stays", 1, 1, 1, 90, 1, 0},
        {"the report's example", 3, 1, 7.95775, 15.5, 0.708872062, 5e-10},
        {"zero angle", 2.5, 1, 7.95775, 0, 0, 0},
        // The 80-bit pi lies a little above pi: sin(180 degrees) is -5E-20.
        {"half turn", 1, 1, 1, 180, -5.0165576126683320e-20, 1e-30},
        // No ratio without a module or starts: 0, on which nothing is found.
        {"zero module", 0, 1, 7.95775, 9, 0, 0},
        {"zero starts", 2.5, 0, 7.95775, 9, 0, 0},
        {"zero module and parameter", 0, 1, 0, 9, 0, 0},
        // Beyond the doubles: +inf folds to 0 as the rule says; -inf is kept out.
        {"huge positive", 1e-308, 1, 1e308, 9, 0, 0},
        {"huge negative", 1e-308, 1, -1e308, 9, 0, 0},
        // A negative module is taken as it stands: a negative target.
        {"negative module", -0.5, 1, 7.95775, 9, -2.4897327283477946, 1e-15},
    };
    for (const Case& c : cases) {
        TMachineSettings s = Defaults();
        s.Module = c.module;
        s.Starts = c.starts;
        s.MachineParam = c.param;
        s.Degrees = c.degrees;
        ComputeRatio(s);
        EXPECT_TRUE(std::isfinite(s.Ratio)) << c.what;
        // A tolerance of 0 in the table asks for exact equality, which the cases that must give
        // precisely 0 or 1 need.
        if (c.tol == 0)
            EXPECT_EQ(s.Ratio, c.ratio) << c.what;
        else
            EXPECT_NEAR(s.Ratio, c.ratio, c.tol) << c.what;
    }
}

TEST_F(SettingsFileTest, DefaultsAreWrittenByteForByte) {
    ASSERT_TRUE(SaveSettings(Defaults(), "davuz.cnf"));
    // Reals take 23 characters and a blank, while minutes and seconds are plain whole numbers with
    // a blank. The seventh value is the derived angle. Both lines end in a blank before CR LF, and
    // a change to any of this changes the file format.
    EXPECT_EQ(ReadBytes("davuz.cnf"),
              " 2.50000000000000E+0000  1.00000000000000E+0000  7.95775000000000E+0000 "
              " 9.00000000000000E+0000 0 0  9.00000000000000E+0000  4.99999999999633E-0007 \r\n"
              " 2.500     1    7.95775   9   0   0 \r\n");
}

TEST_F(SettingsFileTest, SaveUsesTheFixedName) {
    TMachineSettings settings;
    LoadDefaultSettings(settings);
    settings.Module = 4;
    ASSERT_TRUE(SaveSettings(settings));
    EXPECT_EQ(ReadBytes("davuz.cnf").substr(0, 23), " 4.00000000000000E+0000");
}

// The module field is 6 wide with three decimals, so 123.500 overflows it and makes the line one
// character longer instead of being cut. Degrees appear in the header as a whole number, 9.5 as
// 10, but the values line keeps 9.5. That field starts at 72, after three fields of 24 characters.
TEST_F(SettingsFileTest, HeaderLineWidths) {
    TMachineSettings s = Defaults();
    s.Module = 123.5;
    EXPECT_EQ(SettingsHeaderLine(s), "123.500     1    7.95775   9   0   0 ");
    s = Defaults();
    s.Degrees = 9.5;
    s.Minutes = -5;
    EXPECT_EQ(SettingsHeaderLine(s), " 2.500     1    7.95775  10  -5   0 ");
    EXPECT_EQ(SettingsValuesLine(s).substr(72, 27), " 9.50000000000000E+0000 -5 ");
}

// The first name is taken by a directory, the second lies under directories that do not exist;
// both must come back as false.
TEST_F(SettingsFileTest, SaveFailsWhenTheFileCannotBeCreated) {
    std::filesystem::create_directory("davuz.cnf");
    EXPECT_FALSE(SaveSettings(Defaults(), "davuz.cnf"));
    EXPECT_FALSE(SaveSettings(Defaults(), "no/such/dir/davuz.cnf"));
}

// A save that fails anywhere keeps the old file whole, bytes and permissions.
TEST_F(SettingsFileTest, AFailedSaveKeepsTheOldFile) {
    const std::string old = "old settings\r\nheader\r\n";
    struct Case {
        const char* what;
        std::function<bool()> save;
    } cases[] = {
        {"a write cut short, as on a full disk",
         [] {
             // The limit falls inside the first line, which is 148 characters long, so the failure
             // comes after the file could be opened. The save runs before the limit goes out of
             // scope.
             TFileSizeLimit limit(100);  // the file is 200 bytes
             return SaveSettings(Defaults(), "davuz.cnf");
         }},
        {"a file the user may not write",
         [] {
             ::chmod("davuz.cnf", 0444);
             HandOver(".");
             // The inner result is 1 for a save and 0 for a refusal. Comparing with 0 turns it
             // back into a bool, and any other number also counts as a save, which fails the test.
             return RunUnprivileged([] { return SaveSettings(Defaults(), "davuz.cnf") ? 1 : 0; }) != 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own directory, so the read-only file and the handed-over directory of
        // one case cannot affect another.
        TScratchDir dir;
        WriteBytes("davuz.cnf", old);
        ::chmod("davuz.cnf", 0640);
        EXPECT_FALSE(c.save());
        EXPECT_EQ(ReadBytes("davuz.cnf"), old);
        EXPECT_EQ(std::filesystem::directory_iterator(".")->path().filename(), "davuz.cnf");
    }
    // A save that works keeps the permissions.
    WriteBytes("davuz.cnf", old);
    ::chmod("davuz.cnf", 0640);
    ASSERT_TRUE(SaveSettings(Defaults(), "davuz.cnf"));
    struct stat st {};
    ASSERT_EQ(::stat("davuz.cnf", &st), 0);
    // The mask drops the file type bits that st_mode also carries and leaves the permissions
    // alone.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(SettingsFileTest, RoundTrips) {
    // Odd values must come back as they stand, not carried into the next unit: -7 minutes and 61
    // seconds stay so, and make an angle of -7/60 + 61/3600, about -0.0997 degrees.
    struct Case {
        const char* what;
        double module, starts, param, degrees;
        int minutes, seconds;
        long double tolerance;
    } cases[] = {
        {"defaults", 2.5, 1, 7.95775, 9, 0, 0, 5E-7L},
        {"tiny tolerance", 2.5, 1, 7.95775, 9, 0, 0, 1E-9L},
        {"wide module", 123.5, 1, 7.95775, 9, 0, 0, 1E-4L},
        {"fractional degrees", 3.25, 2, 10.123456789012, 9.5, 30, 59, 0.5L},
        {"negatives and zero", -1, 0, 0, 0, -7, 61, 0},
    };
    for (const Case& c : cases) {
        TMachineSettings s = Defaults();
        s.Module = c.module;
        s.Starts = c.starts;
        s.MachineParam = c.param;
        s.Degrees = c.degrees;
        s.Minutes = c.minutes;
        s.Seconds = c.seconds;
        s.Tolerance = Real48(c.tolerance);
        // A load derives the angle and ratio again, so they must be up to date here for the
        // comparisons at the end to hold.
        ComputeRatio(s);
        ASSERT_TRUE(SaveSettings(s, "davuz.cnf")) << c.what;

        TMachineSettings r;
        LoadSettings(r, "davuz.cnf");
        EXPECT_EQ(r.Module, c.module) << c.what;
        EXPECT_EQ(r.Starts, c.starts) << c.what;
        // The file holds 15 significant digits, which need not restore every bit of a double,
        // hence a small margin. The other reals in the table have short exact binary forms and are
        // compared exactly.
        EXPECT_NEAR(r.MachineParam, c.param, 1e-13) << c.what;
        EXPECT_EQ(r.Degrees, c.degrees) << c.what;
        EXPECT_EQ(r.Minutes, c.minutes) << c.what;
        EXPECT_EQ(r.Seconds, c.seconds) << c.what;
        EXPECT_EQ(r.Tolerance, s.Tolerance) << c.what;  // 15 digits carry all 40 bits
        EXPECT_EQ(r.HeaderLine, SettingsHeaderLine(s)) << c.what;
        EXPECT_DOUBLE_EQ(r.AngleDeg, s.AngleDeg) << c.what;
        EXPECT_DOUBLE_EQ(r.Ratio, s.Ratio) << c.what;
    }
}

// The angle 77 and ratio 0.25 do not fit the default fields on purpose: a recomputation would turn
// them into 9 and about 0.498 and so be noticed.
TEST_F(SettingsFileTest, MissingFileLeavesTheRecordAlone) {
    TMachineSettings s = Defaults();
    s.AngleDeg = 77;  // not recomputed either
    s.Ratio = 0.25;
    s.HeaderLine = "old";
    LoadSettings(s, "davuz.cnf");
    EXPECT_EQ(s.Module, 2.5);
    EXPECT_EQ(s.AngleDeg, 77);
    EXPECT_EQ(s.Ratio, 0.25);
    EXPECT_EQ(s.HeaderLine, "old");
}

struct LoadCase {
    const char* what;
    std::string bytes;
    double module, starts, param, degrees;
    int minutes, seconds;
    long double tolerance;
    std::string header;
};

// Values are read in order across line ends until there are eight; the rest of the line holding
// the eighth is skipped, and the next line is the header. At the first bad token, that value and
// all later ones become 0 and the header becomes empty, while earlier values stay. Values that are
// absent also become 0; the defaults set before the load do not show through.
TEST_F(SettingsFileTest, ReadingRules) {
    const std::string hdr = " 3.000     1    7.95775  15  30   0 ";
    const LoadCase cases[] = {
        {"whole file", "3 1 7.95775 15 30 0 15.5 1E-4\r\n" + hdr + "\r\n", 3, 1, 7.95775, 15, 30, 0, 1E-4L, hdr},
        {"empty file", "", 0, 0, 0, 0, 0, 0, 0, ""},
        {"ends early", "3 1 7.95775 15\r\n", 3, 1, 7.95775, 15, 0, 0, 0, ""},
        {"no second line", "3 1 7.95775 15 30 0 15.5 1E-4", 3, 1, 7.95775, 15, 30, 0, 1E-4L, ""},
        {"bad token zeroes the rest", "3 1 abc 15 30 0 15.5 1E-4\r\n" + hdr + "\r\n", 3, 1, 0, 0, 0, 0, 0, ""},
        {"5. is not a number", "3 5. 7 15 30 0 15.5 1E-4\r\nH\r\n", 3, 0, 0, 0, 0, 0, 0, ""},
        {"real where a whole number goes", "3 1 7 15 30.5 0 15.5 1E-4\r\nH\r\n", 3, 1, 7, 15, 0, 0, 0, ""},
        {"fewer than eight on line 1", "3 1 7.95775 15 30\r\n0 15.5 1E-4 rest\r\n" + hdr + "\r\n", 3, 1, 7.95775, 15,
         30, 0, 1E-4L, hdr},
        {"tabs, LF and lone CR", "3\t1\n7.95775\r15 30 0 15.5 1e-4 junk\rHEAD\rnext", 3, 1, 7.95775, 15, 30, 0, 1E-4L,
         "HEAD"},
        {"Ctrl+Z ends the file", "3 1 7.95775\x1a 15 30 0 15.5 1E-4\r\nH\r\n", 3, 1, 7.95775, 0, 0, 0, 0, ""},
        // Too large for the field: not a number.
        {"1E400 for a double", "3 1E400 7 15 30 0 15.5 1E-4\r\nH\r\n", 3, 0, 0, 0, 0, 0, 0, ""},
        {"-1E400 for a double", "-1E400 1 7 15 30 0 15.5 1E-4\r\nH\r\n", 0, 0, 0, 0, 0, 0, 0, ""},
        {"1E39 for the tolerance", "3 1 7 15 30 0 15.5 1E39\r\nH\r\n", 3, 1, 7, 15, 30, 0, 0, ""},
        {"1E38 fits the tolerance", "3 1 7 15 30 0 15.5 1E38\r\nH\r\n", 3, 1, 7, 15, 30, 0, 1E38L, "H"},
        {"minutes beyond 32 bits", "3 1 7 15 3000000000 0 15.5 1E-4\r\nH\r\n", 3, 1, 7, 15, 0, 0, 0, ""},
        {"seconds at the 32-bit edge", "3 1 7 15 -2147483648 2147483647 0 0\r\nH\r\n", 3, 1, 7, 15, -2147483647 - 1,
         2147483647, 0, "H"},
        {"400-digit number", "3 1 1" + std::string(399, '0') + " 15 30 0 15.5 1E-4\r\nH\r\n", 3, 1, 0, 0, 0, 0, 0, ""},
    };
    for (const LoadCase& c : cases) {
        WriteBytes("davuz.cnf", c.bytes);
        TMachineSettings s = Defaults();
        s.HeaderLine = "previous";
        LoadSettings(s, "davuz.cnf");
        EXPECT_EQ(s.Module, c.module) << c.what;
        EXPECT_EQ(s.Starts, c.starts) << c.what;
        EXPECT_EQ(s.MachineParam, c.param) << c.what;
        EXPECT_EQ(s.Degrees, c.degrees) << c.what;
        EXPECT_EQ(s.Minutes, c.minutes) << c.what;
        EXPECT_EQ(s.Seconds, c.seconds) << c.what;
        EXPECT_EQ(s.Tolerance, Real48(c.tolerance)) << c.what;
        EXPECT_EQ(s.HeaderLine, c.header) << c.what;
        // The stored angle is always replaced, and the ratio always usable.
        EXPECT_DOUBLE_EQ(s.AngleDeg, c.minutes / 60.0L + c.degrees + c.seconds / 3600.0L) << c.what;
        // Several cases leave module or starts at 0, where a plain division would give an infinity
        // or NaN.
        EXPECT_TRUE(std::isfinite(s.Ratio)) << c.what;
    }
}

TEST_F(SettingsFileTest, HeaderLineIsCutTo255) {
    WriteBytes("davuz.cnf", "1 1 1 1 1 1 1 1\r\n" + std::string(300, 'x') + "\r\n");
    TMachineSettings s;
    LoadSettings(s, "davuz.cnf");
    EXPECT_EQ(s.HeaderLine, std::string(255, 'x'));
}

TEST_F(SettingsFileTest, LoadUsesTheFixedName) {
    // The stored angle is 0 here, yet the ratio must be that of 15 degrees 30 minutes, so it has
    // to come from the separate parts.
    WriteBytes("davuz.cnf", "3 1 7.95775 15 30 0 0 1E-4\r\nH\r\n");
    TMachineSettings got;
    LoadSettings(got);
    EXPECT_EQ(got.Module, 3);
    EXPECT_NEAR(got.Ratio, 0.708872062, 5e-10);
    EXPECT_EQ(got.HeaderLine, "H");
}

}  // namespace

namespace {

// What a caller can warn about: the values as read are kept in every case.
TEST_F(SettingsFileTest, TheOutcomeTellsADamagedFileFromACleanOne) {
    const std::string header = " 2.500     1    7.95775   9   0   0 \r\n";
    struct Case {
        const char* what;
        std::string bytes;
        TSettingsRead outcome;
    } cases[] = {
        {"as saved", "2.5 1 7.95775 9 0 0 9 5E-7 \r\n" + header, TSettingsRead::Clean},
        {"blanks and tabs around the values", "\t2.5  1 7.95775 9 0 0 9 5E-7\t \r\n" + header, TSettingsRead::Clean},
        {"a ninth value is ignored", "2.5 1 7.95775 9 0 0 9 5E-7 33\r\n" + header, TSettingsRead::Clean},
        {"seven values on line 1", "2.5 1 7.95775 9 0 0 9\r\n" + header, TSettingsRead::TooFewValues},
        {"line 1 split in two", "2.5 1 7.95775 9\r\n0 0 9 5E-7\r\n" + header, TSettingsRead::TooFewValues},
        {"the file ends early", "2.5 1 7.95775", TSettingsRead::TooFewValues},
        {"empty", "", TSettingsRead::TooFewValues},
        {"a token that is not a number", "2.5 1 7.95775 nine 0 0 9 5E-7\r\n" + header, TSettingsRead::NotANumber},
        {"a whole number with a point", "2.5 1 7.95775 9 0.5 0 9 5E-7\r\n" + header, TSettingsRead::NotANumber},
        {"a tolerance too large for its field", "2.5 1 7.95775 9 0 0 9 1E40\r\n" + header, TSettingsRead::NotANumber},
    };
    for (const Case& c : cases) {
        WriteBytes("davuz.cnf", c.bytes);
        TMachineSettings s = Defaults();
        EXPECT_EQ(LoadSettings(s, "davuz.cnf"), c.outcome) << c.what;
    }
    // A file that cannot be opened has its own outcome, apart from the empty file's TooFewValues,
    // because it leaves the record untouched while an empty file sets the values to 0.
    TMachineSettings s = Defaults();
    EXPECT_EQ(LoadSettings(s, "missing.cnf"), TSettingsRead::NotOpened);
}

}  // namespace
