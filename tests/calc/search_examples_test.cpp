#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "calc/dictionary.h"
#include "calc/search_engine.h"
#include "calc/search_report.h"
#include "calc/settings.h"
#include "platform/cp866.h"
#include "tests/calc/search_fixtures.h"
#include "tests/reference/reference_search.h"
#include "tests/support/general_result_line.h"

using namespace search_test;

namespace {

struct TRun {
    TSearchFiles Files;
    TSearchProgress Progress;
    std::vector<std::string> Lines;  // of the results file
};

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", from);
        EXPECT_NE(end, std::string::npos) << "line without CR LF";
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

TRun Search(const TMachineSettings& s, const TGearTable& g) {
    TRun run;
    run.Progress.Found = 12345;  // a search starts from 0 whatever was left
    SearchGearTrains(s, g, run.Progress, {}, run.Files);
    run.Lines = SplitLines(run.Files.Results);
    return run;
}

// The example of the report: module 3, 15 degrees 30 minutes, parameter
// 7.95775, one start, e = 0.0001.
TMachineSettings ExampleSettings() {
    TMachineSettings s = MakeSettings(3, 15, 30, 0, 7.95775, 1, 0.0001L);
    ComputeRatio(s);
    return s;
}

std::string Utf8(const std::string& cp) { return cp866::ToUtf8(cp); }

}  // namespace

TEST(SearchExamples, ReportOfTheExampleSearch) {
    const TGearTable g = MakeGears({{20, 1}, {25, 1}, {37, 1}, {40, 2}, {61, 1}, {70, 1}, {79, 1}});
    const TRun run = Search(ExampleSettings(), g);
    const std::string expected =
        "M=  3.00  Угол=  15 30'0''= 15.500000000  P=0.708872062  e= 1.0E-0004\r\n"
        "Sin=0.267238376\r\n"
        "Разность Погpешность  Ведущие Ведомые  Результат  Сумма1 Сумма2\r\n"
        "    4   0.00001130    70  20  25  79   0.70886076     95    99\r\n"
        "   24   0.00003356    40  40  37  61   0.70890563    101    77\r\n"
        "***************   Всего 2    ***********\r\n";
    EXPECT_EQ(Utf8(run.Files.Report()), expected);
    EXPECT_EQ(run.Files.Results,
              "    4   0.00001130    70  20  25  79   0.70886076     95    99\r\n"
              "   24   0.00003356    40  40  37  61   0.70890563    101    77\r\n");
    EXPECT_EQ(run.Progress.Found, 2);
    EXPECT_EQ(run.Progress.Percent, 100);
    // The Latin p of the column header stays Latin.
    EXPECT_EQ(ReportColumnHeader()[12], 'p');
}

TEST(SearchExamples, TrailerCarriesTheCount) {
    EXPECT_EQ(Utf8(ReportTrailer(63)), "***************   Всего 63    ***********");
    EXPECT_EQ(Utf8(ReportTrailer(0)), "***************   Всего 0    ***********");
}

TEST(SearchExamples, NoTrainLeavesTrailerZeroAndEmptyResults) {
    // P - e = 0, then quantities of 0: both find nothing.
    const TGearTable heldNone = MakeGears({{20, 0}, {25, 0}, {37, 0}, {40, 0}, {61, 0}, {70, 0}, {79, 0}});
    const TRun atZero = Search(WithRatio(0.5, 0.5L), MakeGears(Once({20, 25, 30, 40, 50})));
    const TRun noneHeld = Search(ExampleSettings(), heldNone);
    for (const TRun* run : {&atZero, &noneHeld}) {
        EXPECT_EQ(run->Files.Results, "");
        EXPECT_EQ(run->Progress.Found, 0);
        const std::vector<std::string> report = SplitLines(run->Files.Report());
        ASSERT_EQ(report.size(), 4u);
        EXPECT_EQ(Utf8(report[3]), "***************   Всего 0    ***********");
    }
}

TEST(SearchExamples, TiesTakeTheSecondFormAndRepeatsNeedTheQuantity) {
    // 36*25 / (30*30) and 30*30 / (25*36) are both exactly 1: the first needs
    // two 30s as driven gears, the second two 30s as driving gears; both are
    // ties (s1 = s2), so Sum1 = n1 + n4 and Sum2 = n3 + n2.
    const TRun twice = Search(WithRatio(1.0, 1E-9L), MakeGears({{25, 1}, {30, 2}, {36, 1}}));
    EXPECT_EQ(twice.Lines, (std::vector<std::string>{
                               "   11   0.00000000    36  25  30  30   1.00000000     66    55",
                               "   11   0.00000000    30  30  25  36   1.00000000     66    55",
                           }));
    const TRun once = Search(WithRatio(1.0, 1E-9L), MakeGears({{25, 1}, {30, 1}, {36, 1}}));
    EXPECT_TRUE(once.Lines.empty());
    // A gear used as driving and driven gear at once (n1 = n2) needs two too:
    // 30*24 / (30*24) with 30 and 24 each held once has n1 = n2 and n3 = n4.
    const TRun shared = Search(WithRatio(1.0, 1E-9L), MakeGears({{24, 1}, {30, 1}}));
    EXPECT_TRUE(shared.Lines.empty());
    const TRun sharedHeld = Search(WithRatio(1.0, 1E-9L), MakeGears({{24, 2}, {30, 2}}));
    EXPECT_EQ(sharedHeld.Lines,
              (std::vector<std::string>{"    0   0.00000000    30  24  24  30   1.00000000     54    54"}));
}

TEST(SearchExamples, TrainLimitIsCheckedOncePerPair) {
    // Here the pairs before n1 = 39, n3 = 38 give 98 trains and that pair
    // gives 5; the pairs after it would give more, but none tries its
    // candidates.
    std::vector<TLine> lines;
    for (int t : {26, 27, 29, 34, 38, 39, 42, 55}) lines.push_back({t, 4});
    const TGearTable g = MakeGears(lines);
    const TRun run = Search(WithRatio(0.967, 0.045L), g);
    EXPECT_EQ(run.Progress.Found, 103);
    ASSERT_EQ(run.Lines.size(), 103u);
    for (std::size_t k = 98; k < 103; ++k) EXPECT_EQ(run.Lines[k].substr(21, 7), " 39  38") << run.Lines[k];
    EXPECT_NE(run.Lines[97].substr(21, 7), " 39  38");
    const std::vector<std::string> report = SplitLines(run.Files.Report());
    EXPECT_EQ(Utf8(report.back()), "***************   Всего 103    ***********");
    EXPECT_EQ(run.Progress.Percent, 100);

    // The pairs after it do hold candidates: n1 = 42, n3 = 38 alone has some.
    const TDrivenRange later = DrivenRangeFor(42 * 38, 0.967, Real48(0.045L).Value(), g.SmallestSq, g.LargestSq);
    int candidates = 0;
    for (int n2 : {26, 27, 29, 34, 38, 39, 42, 55})
        for (int n4 : {26, 27, 29, 34, 38, 39, 42, 55})
            if (n2 <= n4 && n2 * n4 >= later.Low && n2 * n4 <= later.High) ++candidates;
    EXPECT_GT(candidates, 0);
}

// Whether a driving pair would find trains at all: its driven range holds a
// product of two gears of the table that the quantities allow.
bool PairHasTrains(const TGearTable& g, const TMachineSettings& s, int n1, int n3) {
    const TDrivenRange range = DrivenRangeFor(n1 * n3, s.Ratio, s.Tolerance.Value(), g.SmallestSq, g.LargestSq);
    for (int a = 1; a <= g.Count; ++a)
        for (int b = a; b <= g.Count; ++b) {
            const int n2 = g.Teeth[std::size_t(a)], n4 = g.Teeth[std::size_t(b)];
            const auto uses = [&](int t) { return (n1 == t) + (n3 == t) + (n2 == t) + (n4 == t); };
            const bool held = g.Quantity[std::size_t(n1)] >= uses(n1) && g.Quantity[std::size_t(n3)] >= uses(n3) &&
                              g.Quantity[std::size_t(n2)] >= uses(n2) && g.Quantity[std::size_t(n4)] >= uses(n4);
            if (held && n2 * n4 >= range.Low && n2 * n4 <= range.High) return true;
        }
    return false;
}

TEST(SearchExamples, TrainLimitAtItsBoundary) {
    struct Case {
        const char* what;
        std::vector<int> teeth;  // each held four times
        double P;
        long double e;
        int n1, n3;  // the pair at the boundary
        int before;  // trains of the pairs before it
        int found;   // at the end
    } cases[] = {
        {"a pair that starts at 100 tries nothing",
         {21, 33, 34, 47, 48, 53, 63, 66, 68},
         0.97,
         0.035L,
         63,
         53,
         100,
         100},
        {"a pair that starts at 99 runs to its end",
         {23, 40, 47, 56, 60, 62, 63, 67, 71},
         0.649,
         0.058L,
         47,
         47,
         99,
         107},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TLine> lines;
        for (int t : c.teeth) lines.push_back({t, 4});
        const TGearTable g = MakeGears(lines);
        const TMachineSettings s = WithRatio(c.P, c.e);
        ASSERT_TRUE(PairHasTrains(g, s, c.n1, c.n3));
        const TRun run = Search(s, g);
        EXPECT_EQ(run.Progress.Found, c.found);
        ASSERT_EQ(run.Lines.size(), std::size_t(c.found));
        char pair[8];
        std::snprintf(pair, sizeof pair, "%3d %3d", c.n1, c.n3);
        // The lines before are other pairs'; every line after is the boundary pair's.
        for (int k = 0; k < c.found; ++k)
            EXPECT_EQ(run.Lines[std::size_t(k)].substr(21, 7) == pair, k >= c.before) << run.Lines[std::size_t(k)];
        EXPECT_EQ(run.Progress.Percent, 100);
    }
}

TEST(SearchExamples, EveryResultLineIs62Characters) {
    TGearTable g;
    TWorkFiles files;
    files.DictionaryFile = HOBGEARS_SOURCE_DIR "/data/davuz.dat";
    LoadDictionary(TDictionaryLoad::Quiet, g, files, nullptr);
    ASSERT_GT(g.Count, 40);
    for (long double e : {1E-5L, 1E-4L, 1E-3L, 0.4L}) {
        TMachineSettings s;
        LoadDefaultSettings(s);
        s.Tolerance = Real48(e);
        const TRun run = Search(s, g);
        EXPECT_GT(run.Progress.Found, 0) << double(e);
        for (const std::string& line : run.Lines) EXPECT_EQ(line.size(), 62u) << line;
    }
}

TEST(SearchExamples, DrivenProductLimits) {
    struct TCase {
        double L, H;
        std::int32_t Low, High;  // Low > High: no candidate
    };
    const std::int32_t sq1 = 400, sq2 = 6241;  // 20 and 79
    const TCase cases[] = {
        {1975.0, 3000.0, 1975, 3000},
        {1974.9999995, 3000.0, 1975, 3000},
        {1975.0000005, 3000.0, 1975, 3000},  // within the slack: the integer itself
        {1975.000002, 3000.5, 1976, 3000},
        {12.5, 7000.0, 400, 6241},           // held to the squares
        {6240.0000005, 9000.0, 6240, 6241},  // 6240.9999995
        {6240.0000015, 9000.0, 1, 0},        // 6241.0000005 is above 6241: none, not 6241
        {6241.0, 9000.0, 1, 0},
        {300.0, 400.0, 400, 400},    // H exactly the lower square
        {300.0, 399.9999999, 1, 0},  // H below it
        {1e300, 1e300, 1, 0},        // far beyond: no conversion overflows
        {-5.0, std::numeric_limits<double>::infinity(), 400, 6241},
        {3000.0, 2000.0, 3000, 2000},  // crossed limits: empty as they stand
    };
    for (const TCase& c : cases) {
        const TDrivenRange r = DrivenRange(c.L, c.H, sq1, sq2);
        if (c.Low > c.High) {
            EXPECT_TRUE(r.Empty()) << c.L << " " << c.H;
        } else {
            EXPECT_EQ(r.Low, c.Low) << c.L;
            EXPECT_EQ(r.High, c.High) << c.H;
        }
    }
    // P - e and P + e must both be above zero.
    EXPECT_TRUE(DrivenRangeFor(1400, 0.5, 0.5L, sq1, sq2).Empty());
    EXPECT_TRUE(DrivenRangeFor(1400, 0.5, 0.7L, sq1, sq2).Empty());
    EXPECT_TRUE(DrivenRangeFor(1400, 0.5, -0.5L, sq1, sq2).Empty());
    EXPECT_TRUE(DrivenRangeFor(1400, 0.5, -0.7L, sq1, sq2).Empty());
    EXPECT_TRUE(DrivenRangeFor(1400, std::nan(""), 0.01L, sq1, sq2).Empty());
    const TDrivenRange r = DrivenRangeFor(1400, 0.708872062, 0.0001L, sq1, sq2);
    EXPECT_EQ(r.Low, 1975);
    EXPECT_EQ(r.High, 1975);
}

TEST(SearchExamples, PercentRoundsHalvesToEven) {
    struct TCase {
        std::int32_t Step, Count;
        std::int16_t Percent;
    };
    const TCase cases[] = {{1, 8, 12}, {3, 8, 38}, {5, 8, 62},  {7, 8, 88}, {1, 16, 6},
                           {1, 3, 33}, {2, 3, 67}, {8, 8, 100}, {1, 1, 100}};
    for (const TCase& c : cases) EXPECT_EQ(SearchPercent(c.Step, c.Count), c.Percent) << c.Step << "/" << c.Count;
}

TEST(SearchExamples, PhasesAtEachOuterStepAndAfterEachTrain) {
    const TGearTable g = MakeGears({{20, 1}, {25, 1}, {37, 1}, {40, 2}, {61, 1}, {70, 1}, {79, 1}, {80, 1}});
    std::vector<TSearchEvent> events;
    TSearchProgress progress;
    TSearchFiles files;
    SearchGearTrains(
        ExampleSettings(), g, progress, [&](const TSearchEvent& e) { events.push_back(e); }, files);
    // Outer steps at 12.5 (12), 25, 37.5 (38), 50, ...; the trains come from
    // n3 = 20 (70 20 25 79, and 80 20 37 61 since 80 * 20 = 40 * 40) and from
    // n3 = 40 (step 4).
    constexpr TSearchStage step = TSearchStage::Step, train = TSearchStage::Train;
    const std::vector<TSearchEvent> expected = {
        {step, 12, 0},  {train, 12, 1}, {train, 12, 2}, {step, 25, 2}, {step, 38, 2},  {step, 50, 2},
        {train, 50, 3}, {step, 62, 3},  {step, 75, 3},  {step, 88, 3}, {step, 100, 3},
    };
    EXPECT_EQ(events, expected);
}

TEST(SearchExamples, GearZeroOrNoEntryGivesNoCandidates) {
    // No accepted line: Count 1, and the first entry is what was read last.
    for (int first : {0, -7, 400, 30}) {
        TGearTable g = MakeGears({{first, 3}});
        if (first == 30) g.Entries.clear();  // an old number left from an earlier load
        std::vector<TSearchStage> stages;
        TSearchProgress progress;
        TSearchFiles files, reference;
        SearchGearTrains(
            WithRatio(0.7, 0.3L), g, progress, [&](const TSearchEvent& e) { stages.push_back(e.Stage); }, files);
        EXPECT_EQ(progress.Found, 0) << first;
        EXPECT_EQ(progress.Percent, 100);
        EXPECT_EQ(stages, (std::vector<TSearchStage>{TSearchStage::Step}));
        EXPECT_EQ(files.Results, "");
        TSearchProgress referenceProgress;
        ReferenceSearch(WithRatio(0.7, 0.3L), g, referenceProgress, {}, reference);
        EXPECT_EQ(reference.Report(), files.Report()) << first;
    }
}

namespace {

// The search writes its lines in place; they must be the general forms'
// bytes, wherever the fields overflow, round or tie.
TEST(SearchExamples, LinesWrittenInPlaceAreResultLines) {
    struct TCase {
        TGearTrain train;
        double P;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TCase cases[] = {
        {{70, 20, 25, 79, 70.0 * 20 / 25 / 79}, 0.708860759},
        {{40, 40, 37, 61, 40.0 * 40 / 37 / 61}, 0.708860759},
        {{30, 40, 40, 30, 1.0}, 0.99999999500000001},  // an error at a decimal tie
        {{399, 399, 1, 1, 159201.0}, 0.5},             // every field beyond its width
        {{1, 1, 399, 399, 1.0 / 159201}, 0.0},
        {{25, 25, 25, 25, 1.0}, 1.0},                    // no error, equal sums: a tie of the forms
        {{20, 79, 25, 70, 20.0 * 79 / 25 / 70}, -3.5},   // a negative target
        {{20, 79, 25, 70, 20.0 * 79 / 25 / 70}, 1e300},  // an error beyond 64 bits
        {{20, 79, 25, 70, 20.0 * 79 / 25 / 70}, nan},
    };
    for (const TCase& c : cases) {
        std::string line = "previous";
        AppendResultLine(line, c.train, c.P);
        EXPECT_EQ(line, "previous" + GeneralResultLine(c.train, c.P)) << c.train.n1 << " " << c.P;
        EXPECT_EQ(ResultLine(c.train, c.P), GeneralResultLine(c.train, c.P));
    }
}

}  // namespace
