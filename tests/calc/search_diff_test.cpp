// The fast search against the loop-by-loop reference on many generated
// cases: the two files byte for byte, the figures, and the progress at every
// outer step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "calc/dictionary.h"
#include "calc/search_engine.h"
#include "calc/settings.h"
#include "tests/calc/search_fixtures.h"
#include "tests/reference/reference_search.h"
#include "tests/support/scratch_dir.h"

using namespace search_test;

namespace {

// splitmix64: small, and the same sequence on every platform.
class TRandom {
public:
    explicit TRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int Int(int lo, int hi) { return lo + int(Next() % std::uint64_t(hi - lo + 1)); }
    double Real(double lo, double hi) { return lo + (hi - lo) * double(Next() >> 11) / double(1ULL << 53); }
    bool Chance(int percent) { return Int(1, 100) <= percent; }

private:
    std::uint64_t state_;
};

struct TOutcome {
    TSearchFiles Files;
    TSearchProgress Progress;
    std::vector<TSearchEvent> OuterSteps;  // the report that begins every outer step
};

template <class Search>
TOutcome Run(Search search, const TMachineSettings& s, const TGearTable& g) {
    TOutcome out;
    search(
        s, g, out.Progress,
        [&](const TSearchEvent& e) {
            if (e.Stage == TSearchStage::Step) out.OuterSteps.push_back(e);
        },
        out.Files);
    return out;
}

// An upper bound of the reference's divisor trials, to keep the slow side fast.
double ReferenceCost(const TMachineSettings& s, const TGearTable& g) {
    double cost = 0;
    for (int i = 1; i <= g.Count; ++i)
        for (int j = i; j <= g.Count; ++j) {
            const TDrivenRange r = DrivenRangeFor(std::int64_t(g.Teeth[std::size_t(i)]) * g.Teeth[std::size_t(j)],
                                                  s.Ratio, s.Tolerance.Value(), g.SmallestSq, g.LargestSq);
            if (!r.Empty()) cost += double(r.High - r.Low + 1) * std::max(1.0, std::sqrt(double(r.High)) - g.Smallest);
        }
    return cost;
}

std::string Describe(const TMachineSettings& s, const std::vector<TLine>& lines) {
    std::ostringstream o;
    o.precision(17);
    o << "P=" << s.Ratio << " e=" << double(s.Tolerance.Value()) << " lines:";
    for (const TLine& l : lines) o << ' ' << l.Tooth << 'x' << l.Held;
    return o.str();
}

void ExpectSame(const TMachineSettings& s, const TGearTable& g, const std::string& what) {
    const TOutcome fast = Run(SearchGearTrains, s, g);
    const TOutcome slow = Run(ReferenceSearch, s, g);
    EXPECT_EQ(fast.Files.Report(), slow.Files.Report()) << what;
    EXPECT_EQ(fast.Files.Results, slow.Files.Results) << what;
    EXPECT_EQ(fast.Progress.Found, slow.Progress.Found) << what;
    EXPECT_EQ(fast.Progress.Percent, slow.Progress.Percent) << what;
    EXPECT_TRUE(fast.OuterSteps == slow.OuterSteps) << what;
}

std::vector<TLine> RandomDictionary(TRandom& rnd, int size, int lowest, int highest) {
    std::vector<int> teeth;
    for (int k = 0; k < size; ++k) teeth.push_back(rnd.Int(lowest, highest));
    const int kind = rnd.Int(0, 5);
    if (kind <= 3) {  // ascending, mostly distinct
        std::sort(teeth.begin(), teeth.end());
        if (kind <= 2) teeth.erase(std::unique(teeth.begin(), teeth.end()), teeth.end());
    }  // otherwise: in any order, repeats included
    std::vector<TLine> lines;
    const int heldNone = rnd.Chance(10);
    for (int t : teeth) lines.push_back({t, heldNone ? 0 : (rnd.Chance(15) ? 0 : rnd.Int(1, 4))});
    // Now and then a line the loader skips (a gear 0, a tooth number of 400).
    if (rnd.Chance(10)) lines.insert(lines.begin() + rnd.Int(0, int(lines.size())), {rnd.Chance(50) ? 0 : 400, 2});
    return lines;
}

long double RandomTolerance(TRandom& rnd) {
    switch (rnd.Int(0, 6)) {
        case 0: return 0;
        case 1: return 5E-7L;
        case 2: return std::pow(10.0L, rnd.Real(-9, -5));
        case 3: return std::pow(10.0L, rnd.Real(-5, -3));
        case 4: return std::pow(10.0L, rnd.Real(-3, -1));
        case 5: return rnd.Real(0.1, 0.5);
        default: return rnd.Chance(50) ? 0.5L : 1E-4L;
    }
}

double RandomRatio(TRandom& rnd) {
    switch (rnd.Int(0, 4)) {
        case 0: return rnd.Real(1e-6, 1e-2);                   // near 0
        case 1: return 1.0 - std::pow(10.0, -rnd.Real(1, 9));  // near 1
        case 2: return 1.0;
        default: return rnd.Real(0.05, 1.0);
    }
}

// Most random ratios have no train near them: often take the ratio of a
// train that the dictionary can make, moved by about the tolerance.
double RatioNearATrain(TRandom& rnd, const std::vector<TLine>& lines, long double e) {
    auto pick = [&] { return std::max(1, lines[std::size_t(rnd.Int(0, int(lines.size()) - 1))].Tooth); };
    long double ratio = (long double)(pick() * pick()) / pick() / pick();
    if (ratio > 1) ratio = 1 / ratio;
    return double(ratio + e * rnd.Real(-1.25, 1.25));
}

// Keeps the case within the reference's budget by narrowing the tolerance.
void Fit(TMachineSettings& s, const TGearTable& g, double budget) {
    for (int k = 0; k < 60 && s.Tolerance.Value() != 0 && ReferenceCost(s, g) > budget; ++k)
        s.Tolerance = Real48(s.Tolerance.Value() / 4);
}

}  // namespace

TEST(SearchDiff, GeneratedDictionariesAndTolerances) {
    TRandom rnd(20240611);
    for (int c = 0; c < 600; ++c) {
        const int size = rnd.Chance(80) ? rnd.Int(1, 12) : rnd.Int(13, 60);
        const bool small = rnd.Chance(60);
        const std::vector<TLine> lines = RandomDictionary(rnd, size, small ? 10 : 1, small ? 80 : 399);
        const TGearTable g = MakeGears(lines);
        const long double e = RandomTolerance(rnd);
        const double P = rnd.Chance(60) ? RatioNearATrain(rnd, lines, e) : RandomRatio(rnd);
        TMachineSettings s = WithRatio(P, e);
        Fit(s, g, 2e5);
        ExpectSame(s, g, "case " + std::to_string(c) + " " + Describe(s, lines));
    }
}

TEST(SearchDiff, LargeDictionaries) {
    // Up to 200 lines and a few above.
    TRandom rnd(77);
    for (int size : {120, 200, 201, 230}) {
        const std::vector<TLine> lines = RandomDictionary(rnd, size, 20, 399);
        const TGearTable g = MakeGears(lines);
        for (int k = 0; k < 3; ++k) {
            TMachineSettings s = WithRatio(RandomRatio(rnd), RandomTolerance(rnd));
            Fit(s, g, 1e6);
            ExpectSame(s, g, Describe(s, lines));
        }
    }
}

TEST(SearchDiff, TolerancesOnTheBoundaryOfATrain) {
    // e set to a train's own error, so that L or H falls on (or next to) its
    // driven product; the cut of L + 0.999999 and of H decides.
    TRandom rnd(5);
    for (int c = 0; c < 150; ++c) {
        const std::vector<TLine> lines = RandomDictionary(rnd, rnd.Int(3, 10), 15, 120);
        const TGearTable g = MakeGears(lines);
        if (g.Entries.empty()) continue;
        const int n1 = lines[std::size_t(rnd.Int(0, int(lines.size()) - 1))].Tooth;
        const int n3 = lines[std::size_t(rnd.Int(0, int(lines.size()) - 1))].Tooth;
        const int n2 = lines[std::size_t(rnd.Int(0, int(lines.size()) - 1))].Tooth;
        const int n4 = lines[std::size_t(rnd.Int(0, int(lines.size()) - 1))].Tooth;
        if (n2 <= 0 || n4 <= 0) continue;
        const long double ratio = (long double)(n1 * n3) / n2 / n4;
        const double P = double(ratio * (1 + rnd.Real(-1e-4, 1e-4)));
        TMachineSettings s = WithRatio(P, std::fabs(ratio - P) * (1 + rnd.Real(-1e-12, 1e-12)));
        if (rnd.Chance(20)) s.Tolerance = Real48(0);
        Fit(s, g, 2e5);
        ExpectSame(s, g, Describe(s, lines));
    }
}

TEST(SearchDiff, TemplateDictionaryUnderComputedRatios) {
    TGearTable g;
    TWorkFiles files;
    files.DictionaryFile = HOBGEARS_SOURCE_DIR "/data/davuz.dat";
    LoadDictionary(TDictionaryLoad::Quiet, g, files, nullptr);
    TRandom rnd(3);
    for (int c = 0; c < 25; ++c) {
        TMachineSettings s =
            MakeSettings(rnd.Real(0.5, 12), rnd.Int(0, 45), rnd.Int(0, 59), rnd.Int(0, 59),
                         rnd.Chance(70) ? 7.95775 : rnd.Real(1, 20), rnd.Int(1, 3), std::pow(10.0L, rnd.Real(-7, -3)));
        ComputeRatio(s);
        Fit(s, g, 2e6);
        ExpectSame(s, g, Describe(s, {}));
    }
    TMachineSettings defaults;
    LoadDefaultSettings(defaults);
    ExpectSame(defaults, g, "default settings");
}

TEST(SearchDiff, OddTablesAndSettings) {
    const TGearTable plain = MakeGears(Once({20, 25, 30, 37, 40, 45, 61, 70, 79}));
    struct TCase {
        double P;
        long double e;
    };
    // P - e <= 0, P + e = 0, negative tolerances, P of 0, e far above P.
    for (const TCase& c : {TCase{0.5, 0.5L}, TCase{0.5, -0.5L}, TCase{0.5, -0.75L}, TCase{0.5, -1e-6L},
                           TCase{0.0, 0.01L}, TCase{0.7, 3.0L}, TCase{1e-300, 1e-6L}})
        ExpectSame(WithRatio(c.P, c.e), plain, "P=" + std::to_string(c.P) + " e=" + std::to_string(double(c.e)));

    // A gear 0 or a negative number as the first entry of a table that
    // still has entries; a Count beyond the slots of Teeth.
    TGearTable zeroFirst = MakeGears(Once({20, 25, 30, 40}));
    zeroFirst.Teeth[1] = 0;
    zeroFirst.Smallest = 0;
    zeroFirst.SmallestSq = 0;
    ExpectSame(WithRatio(0.7, 0.05L), zeroFirst, "gear 0 first");
    TGearTable negativeFirst = MakeGears(Once({20, 25, 30, 40}));
    negativeFirst.Teeth[1] = -5;
    negativeFirst.Smallest = -5;
    negativeFirst.SmallestSq = 25;
    ExpectSame(WithRatio(0.7, 0.05L), negativeFirst, "gear -5 first");
    TGearTable counted = MakeGears(Once({20, 25, 30}));
    counted.Teeth.resize(3);  // slots 1 and 2 only
    ExpectSame(WithRatio(0.8, 0.05L), counted, "count beyond the slots");
}

TEST(SearchDiff, DictionaryFilesThroughTheLoader) {
    const TScratchDir dir;
    TRandom rnd(11);
    for (int c = 0; c < 6; ++c) {
        std::ofstream f("gears.dat", std::ios::binary);
        const int lines = c < 3 ? rnd.Int(5, 40) : rnd.Int(200, 260);
        for (int k = 0; k < lines; ++k)
            f << rnd.Int(c % 2 ? 1 : 20, c % 2 ? 420 : 120) << ' ' << rnd.Int(0, 3) << "\r\n";
        f.close();
        TGearTable g;
        TWorkFiles files;
        files.DictionaryFile = "gears.dat";
        LoadDictionary(TDictionaryLoad::Quiet, g, files, nullptr);
        TMachineSettings s = WithRatio(RandomRatio(rnd), RandomTolerance(rnd));
        Fit(s, g, 1e6);
        ExpectSame(s, g, "file " + std::to_string(c));
    }
}

TEST(SearchDiff, LimitsWithinAMillionthOfADrivenProduct) {
    // The lower limit L or the upper limit H set a little off a driven
    // product B of the template gears: the 0.000001 slack of L and the cut
    // of H decide whether B is a candidate, and a cheap first look at the
    // limits must not lose it.
    TGearTable g;
    TWorkFiles files;
    files.DictionaryFile = HOBGEARS_SOURCE_DIR "/data/davuz.dat";
    LoadDictionary(TDictionaryLoad::Quiet, g, files, nullptr);
    struct TTrain {
        int n1, n3, n2, n4;
    };
    const TTrain trains[] = {{70, 40, 61, 79}, {100, 98, 95, 97}, {24, 23, 95, 98}, {53, 47, 41, 43}};
    struct TCase {
        bool Lower;    // which limit sits near B
        double Off;    // that limit minus B
        bool Accepts;  // B is a candidate
    };
    const TCase cases[] = {
        {true, 0.0, true},   {true, 4e-7, true},  {true, 9e-7, true},    {true, 1.1e-6, false}, {true, 3e-6, false},
        {true, -1e-7, true}, {false, 1e-9, true}, {false, -1e-9, false}, {false, -1e-7, false}, {false, 0.0, true},
    };
    for (const TTrain& t : trains)
        for (const TCase& c : cases) {
            const long double A = t.n1 * t.n3, B = t.n2 * t.n4 + c.Off;
            // A narrow tolerance, so that the other limit stays on B's side.
            const Real48 e(A / B * 1e-8L);
            const long double shifted = A / B + (c.Lower ? -e.Value() : e.Value());
            TMachineSettings s = WithRatio(double(shifted), e.Value());
            s.Tolerance = e;
            const std::string what = std::to_string(t.n1) + "*" + std::to_string(t.n3) + "/" + std::to_string(t.n2) +
                                     "*" + std::to_string(t.n4) + (c.Lower ? " L" : " H") + std::to_string(c.Off);
            ExpectSame(s, g, what);
            char gears[32];
            std::snprintf(gears, sizeof gears, "%3d %3d %3d %3d", t.n1, t.n3, t.n2, t.n4);
            if (c.Off != 0.0) {  // exactly on B the rounding of P decides
                const TOutcome fast = ::Run(SearchGearTrains, s, g);
                EXPECT_EQ(fast.Files.Results.find(gears) != std::string::npos, c.Accepts) << what;
            }
        }
}

TEST(SearchDiff, RatiosBeyondTheNormalDoubles) {
    const TGearTable plain = MakeGears(Once({20, 25, 30, 37, 40, 45, 61, 70, 79}));
    TGearTable zeroFirst = MakeGears(Once({20, 25, 30, 40}));
    zeroFirst.Teeth[1] = 0;
    zeroFirst.Smallest = 0;
    zeroFirst.SmallestSq = 0;
    const double inf = std::numeric_limits<double>::infinity();
    for (const TGearTable* g : {&plain, static_cast<const TGearTable*>(&zeroFirst)})
        for (const double P : {1e-305, 5e-324, 1e305, inf, std::nan("")})
            for (const long double e : {0.0L, 1e-6L, 0.1L})
                ExpectSame(WithRatio(P, e), *g, "P=" + std::to_string(P) + " e=" + std::to_string(double(e)));
}

TEST(SearchDiff, PercentOfEveryStep) {
    for (std::int32_t count = 1; count <= 1500; ++count)
        for (std::int32_t step = 1; step <= count; ++step)
            ASSERT_EQ(SearchPercent(step, count), std::int16_t(std::nearbyint((long double)step / count * 100)))
                << step << "/" << count;
}

TEST(SearchDiff, LowerLimitIsTheCutOfLPlusTheSlack) {
    // The integer part of L + 0.999999 in extended precision, on both sides
    // of 0 and of each integer and next to the slack's edge.
    std::vector<double> ls = {
        0.0,          -0.0,        0.5,         -0.5,          -1.0,           1e-7,         -1e-7,
        5e-7,         -5e-7,       1e-6,        -1e-6,         1.5e-6,         -1.5e-6,      1974.9999995,
        1975.0000005, 1975.000001, 1975.000002, -1975.0000005, 159201.0000005, 2147483646.0, -2147483647.5};
    TRandom rnd(8);
    for (int k = 0; k < 2000; ++k) {
        const double whole = rnd.Int(-200000, 200000);
        const double slack[] = {0.0, 1e-6, -1e-6, 0.0000005, 0.0000015, 0.999999, 0.9999995};
        ls.push_back(whole + slack[rnd.Int(0, 6)] * (rnd.Chance(50) ? 1 : -1));
        ls.push_back(rnd.Real(-1e6, 1e6));
    }
    for (const double l : std::vector<double>(ls))
        for (const double near : {std::nextafter(l, -1e300), std::nextafter(l, 1e300)}) ls.push_back(near);
    const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    const std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    for (const double l : ls) {
        const long double lower = (long double)l + 0.999999L;
        const TDrivenRange r = DrivenRange(l, 3e9, lowest, highest);
        ASSERT_FALSE(r.Empty()) << l;
        EXPECT_EQ(r.Low, std::int32_t(std::trunc(lower))) << std::setprecision(17) << l;
        EXPECT_EQ(r.High, highest);
    }
}
