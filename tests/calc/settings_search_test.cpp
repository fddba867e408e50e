// Settings the ratio cannot be computed for lead to a search that finds
// nothing, whatever the tolerance.
#include <gtest/gtest.h>

#include <string>

#include "calc/dictionary.h"
#include "calc/search_engine.h"
#include "calc/settings.h"
#include "tests/support/scratch_dir.h"

namespace {

// With a ratio of 0 the limits P - e and P + e become -e and e, so one of them is at or below zero
// whatever the tolerance, and the driven range stays empty. A tolerance of 0.5 gives -0.5 and 0.5,
// one of -0.1 gives 0.1 and -0.1.
TEST(SettingsSearchTest, DamagedSettingsFindNoTrain) {
    TScratchDir dir;
    std::filesystem::copy_file(HOBGEARS_SOURCE_DIR "/data/davuz.dat", "davuz.dat");
    TWorkFiles files;
    TGearTable gears;
    LoadDictionary(TDictionaryLoad::Quiet, gears, files, nullptr);
    ASSERT_EQ(gears.Count, 41);

    // The eight values are module, starts, parameter, degrees, minutes, seconds, angle and
    // tolerance. No header line follows them, as the ratio does not depend on it.
    struct Case {
        const char* what;
        std::string line1;
    } cases[] = {
        {"zero module", "0 1 7.95775 9 0 0 9 1E-4"},
        {"zero starts", "2.5 0 7.95775 9 0 0 9 1E-4"},
        {"zero module, wide tolerance", "0 1 7.95775 9 0 0 9 0.5"},
        {"zero module, negative tolerance", "0 1 7.95775 9 0 0 9 -0.1"},
        {"empty file", ""},
        {"bad token first", "x 1 7.95775 9 0 0 9 1E-4"},
        {"module too large", "1E400 1 7.95775 9 0 0 9 1E-4"},
        {"ratio beyond the doubles, negative", "1E-308 1 -1E308 9 0 0 9 1E-4"},
    };
    for (const auto& c : cases) {
        WriteBytes("davuz.cnf", c.line1 + "\r\n");
        TMachineSettings s;
        LoadDefaultSettings(s);
        LoadSettings(s, "davuz.cnf");
        EXPECT_EQ(s.Ratio, 0) << c.what;
        TSearchProgress progress;
        TSearchFiles out;
        SearchGearTrains(
            s, gears, progress, [](const TSearchEvent&) {}, out);
        EXPECT_EQ(progress.Found, 0) << c.what;
        EXPECT_EQ(out.Results, "") << c.what;
    }

    // The same dictionary does find trains for the defaults.
    TMachineSettings s;
    // Shows that the zero counts above come from the settings, not from a dictionary that could
    // give no train.
    LoadDefaultSettings(s);
    s.Tolerance = Real48(1E-4L);
    TSearchProgress progress;
    TSearchFiles out;
    SearchGearTrains(
        s, gears, progress, [](const TSearchEvent&) {}, out);
    EXPECT_GT(progress.Found, 0);
}

}  // namespace
