// The planning searches against a brute force over small dictionaries: every
// four tooth numbers tried, the quantity rule and the limits written out
// plainly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "calc/plan_check.h"
#include "calc/plan_extra.h"
#include "calc/plan_fit.h"
#include "calc/plan_search.h"
#include "calc/search_engine.h"
#include "calc/settings.h"
#include "tests/calc/search_fixtures.h"

namespace {

using search_test::MakeGears;
using search_test::TLine;

// Builds a stock from tooth number and quantity pairs. A gear held 0 times still counts for
// Smallest and Largest, so those two bound the listed numbers and not the usable ones.
TPlanStock StockOf(const std::map<int, int>& held) {
    TPlanStock s;
    for (const auto& [t, n] : held) {
        s.Held[std::size_t(t)] = n;
        // 0 stands for "none yet"; without this test the minimum would stay at 0.
        s.Smallest = s.Smallest ? std::min(s.Smallest, t) : t;
        s.Largest = std::max(s.Largest, t);
    }
    return s;
}

// The limits of the search: the driven product from L + 0.999999 cut to H cut.
bool BruteWithin(long long A, long long B, double P, long double e) {
    // With e at or above P the upper limit would divide by zero or turn negative, so no train
    // qualifies. P 0.3 with e 0.5 is such a case. Written as a negated comparison, it also turns
    // away a NaN.
    if (!(P - e > 0) || !(P + e > 0)) return false;
    // Adding 0.999999 before the cut rounds L up, except when it lies within about a millionth
    // above a whole number: 100.3 gives 101, but 100.0000005 stays 100. With A 1200, P 1 and e 0
    // both limits are 1200, so only B 1200 passes.
    const double L = double(A / (P + e)), H = double(A / (P - e));
    return B >= std::trunc(L + 0.999999L) && B <= std::trunc(static_cast<long double>(H));
}

// The arrangement whose smaller margin is largest, first of equals.
std::optional<TPlanTrain> BruteMount(const TPlanTrain& t, int k) {
    // The members are in the order n1, n3, n2, n4. Swapping n1 with n3, or n2 with n4, leaves both
    // products alone, so the ratio and error are carried over unchanged.
    const TPlanTrain all[4] = {{t.n1, t.n3, t.n2, t.n4, t.Ratio, t.Error},
                               {t.n3, t.n1, t.n2, t.n4, t.Ratio, t.Error},
                               {t.n1, t.n3, t.n4, t.n2, t.Ratio, t.Error},
                               {t.n3, t.n1, t.n4, t.n2, t.Ratio, t.Error}};
    std::optional<TPlanTrain> best;
    // Below any permitted margin, so an arrangement with a margin of exactly 0 is still taken. The
    // strict comparison in the loop then keeps the earlier one on a tie.
    int bestLeast = -1;
    for (const TPlanTrain& a : all) {
        const int f1 = a.n1 + a.n2 - (a.n3 + k), f2 = a.n3 + a.n4 - (a.n2 + k);
        if (f1 >= 0 && f2 >= 0 && std::min(f1, f2) > bestLeast) {
            best = a;
            bestLeast = std::min(f1, f2);
        }
    }
    return best;
}

// Every train the stock makes, shown as the query asks, in the plan's order;
// only those within the tolerance when `within`.
std::vector<TPlanTrain> Brute(const TPlanStock& s, const TPlanQuery& q, bool within) {
    std::vector<TPlanTrain> out;
    std::vector<int> teeth;  // a gear held 0 times is in no train
    for (int t = 1; t <= 399; ++t)
        if (s.Held[std::size_t(t)] > 0) teeth.push_back(t);
    for (const int n1 : teeth)
        for (const int n3 : teeth)
            for (const int n2 : teeth)
                for (const int n4 : teeth) {
                    // Takes each pair in one order only, n1 not below n3 and n2 not above n4.
                    // Otherwise the same train would be listed up to four times.
                    if (n1 < n3 || n2 > n4) continue;
                    // Counts how often the train uses each tooth number, over both pairs together:
                    // 30 30 30 40 needs three gears of 30, not two.
                    std::map<int, int> uses;
                    for (int t : {n1, n3, n2, n4}) ++uses[t];
                    bool held = true;
                    for (const auto& [t, n] : uses) held = held && s.Held[std::size_t(t)] >= n;
                    if (!held) continue;
                    if (within && !BruteWithin(n1 * n3, n2 * n4, q.P, q.e)) continue;
                    TPlanTrain t = MakePlanTrain(n1, n3, n2, n4, q.P);
                    if (q.FitsOnly) {
                        const auto m = BruteMount(t, q.FitMargin);
                        if (!m) continue;
                        // The arrangement is replaced before sorting, so the lines compared later
                        // show the gears as they mount. A train that mounts in no arrangement was
                        // dropped just above.
                        t = *m;
                    }
                    out.push_back(t);
                }
    // std::sort promises no order among equals, so comparing whole lists relies on PlanBefore
    // telling different trains apart.
    std::sort(out.begin(), out.end(), [&](const TPlanTrain& a, const TPlanTrain& b) { return PlanBefore(a, b, q.P); });
    return out;
}

std::vector<std::string> Lines(const std::vector<TPlanTrain>& trains, double P) {
    std::vector<std::string> v;
    for (const TPlanTrain& t : trains) v.push_back(PlanLine(t, P));
    return v;
}

struct TCase {
    const char* what;
    std::map<int, int> held;
    double P;
    long double e;
};

// Small dictionaries with repeats of use: squares, gears used twice, gears
// held 0 times; ratios below and near 1; a tolerance that lets many through.
std::vector<TCase> Cases() {
    std::vector<TCase> cases = {
        {"held once", {{20, 1}, {25, 1}, {37, 1}, {40, 1}, {61, 1}, {70, 1}, {79, 1}}, 0.708872062, 1e-2},
        {"doubles and a zero",
         {{20, 2}, {24, 0}, {30, 3}, {36, 1}, {45, 2}, {48, 1}, {60, 4}},
         0.497946545669559,
         2e-2},
        {"ratio 1", {{30, 2}, {40, 2}, {50, 1}}, 1.0, 0},
        {"tolerance above P", {{20, 1}, {30, 1}, {40, 1}}, 0.3, 0.5},
    };
    // A fixed seed, and a generator whose output the standard defines, give the same cases on
    // every run. Tooth numbers fall in 18 to 87 and quantities in 0 to 3; a repeated number
    // overwrites the earlier quantity, so a case may have fewer than 11 gears. P runs over 0.2,
    // 0.4, 0.6 and 0.8.
    std::mt19937 random(7);
    for (int k = 0; k < 4; ++k) {
        TCase c{"random", {}, 0.2 + 0.2 * k, 2e-2};
        for (int n = 0; n < 11; ++n) c.held[int(random() % 70) + 18] = int(random() % 4);
        cases.push_back(c);
    }
    return cases;
}

}  // namespace

TEST(PlanSearchTest, AllAndNearestAreTheBruteForceTrains) {
    for (const TCase& c : Cases())
        for (const bool fits : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (fits ? " fits" : ""));
            const TPlanStock stock = StockOf(c.held);
            const TPlanQuery q{c.P, c.e, fits, 40};
            const std::vector<TPlanTrain> within = Brute(stock, q, true);
            const auto all = AllWithinTolerance(stock, q);
            ASSERT_TRUE(all);
            EXPECT_EQ(Lines(*all, c.P), Lines(within, c.P));
            // One train more than the limit refuses the answer; exactly the limit does not.
            if (!within.empty()) {
                // The answer is refused as a whole rather than cut short, so a caller never takes
                // a partial list for the full one. The guard above keeps size() - 1 from wrapping
                // round when nothing is within the tolerance.
                EXPECT_FALSE(AllWithinTolerance(stock, q, within.size() - 1));
                const auto atLimit = AllWithinTolerance(stock, q, within.size());
                ASSERT_TRUE(atLimit);
                EXPECT_EQ(atLimit->size(), within.size());
            }
            // The nearest trains are not bound by the tolerance, so they are compared with every
            // train the stock makes.
            const std::vector<TPlanTrain> every = Brute(stock, q, false);
            // The largest count exceeds what these stocks can make: 11 gears form at most 66 pairs
            // a side, or 4356 trains. It checks that asking for too many returns them all.
            for (const std::size_t n : {std::size_t(1), std::size_t(7), std::size_t(100000)}) {
                const std::vector<TPlanTrain> first(every.begin(), every.begin() + std::min(n, every.size()));
                EXPECT_EQ(Lines(NearestTrains(stock, q, n), c.P), Lines(first, c.P)) << n;
            }
        }
}

// For each tooth number from 15 to 90 one gear is added to the stock and the brute force run
// again. What appears that was not there before is what ExtraGears must report.
TEST(PlanSearchTest, ExtraGearsAreWhatOneMoreGearAdds) {
    for (const TCase& c : Cases())
        for (const bool fits : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (fits ? " fits" : ""));
            const TPlanStock stock = StockOf(c.held);
            const TPlanQuery q{c.P, c.e, fits, 40};
            const std::vector<std::string> before = Lines(Brute(stock, q, true), c.P);
            // Trains are told apart by their printed lines, which is enough to see whether one was
            // already possible.
            const std::set<std::string> had(before.begin(), before.end());
            std::vector<TExtraGear> expected;
            for (int t = 15; t <= 90; ++t) {
                // Only Held is changed; Smallest and Largest go stale, which does no harm because
                // Brute reads Held alone.
                TPlanStock more = stock;
                more.Held[std::size_t(t)] = std::max(more.Held[std::size_t(t)], 0) + 1;
                TExtraGear g{t, 0, {}};
                // Trains goes up only for a new train, and Brute returns them in plan order, so
                // the first new one is the best. Testing the count before it is raised picks that
                // one.
                for (const TPlanTrain& train : Brute(more, q, true))
                    if (!had.count(PlanLine(train, c.P)) && g.Trains++ == 0) g.Best = train;
                // A gear that adds no train is left out of the list, not reported with a count of
                // 0.
                if (g.Trains) expected.push_back(g);
            }
            // The stable sort keeps gears whose best errors are equal in ascending tooth number,
            // the order in which they were built.
            std::stable_sort(expected.begin(), expected.end(),
                             [](const TExtraGear& a, const TExtraGear& b) { return a.Best.Error < b.Best.Error; });
            const std::vector<TExtraGear> got = ExtraGears(stock, q, 15, 90);
            ASSERT_EQ(got.size(), expected.size());
            for (std::size_t k = 0; k < got.size(); ++k) {
                EXPECT_EQ(got[k].Teeth, expected[k].Teeth);
                EXPECT_EQ(got[k].Trains, expected[k].Trains) << got[k].Teeth;
                EXPECT_EQ(PlanLine(got[k].Best, c.P), PlanLine(expected[k].Best, c.P));
            }
        }
}

// Ascending, each tooth number once, fewer than 100 trains: the plain
// search's trains exactly; with more, the plain search stops short.
TEST(PlanSearchTest, AllIsThePlainSearchWithoutItsLimit) {
    // One gear each of 20 to 160 teeth, ascending and without repeats, as the comparison with the
    // plain search requires.
    std::vector<TLine> lines;
    for (int t = 20; t <= 160; ++t) lines.push_back({t, 1});
    const TGearTable gears = MakeGears(lines);
    for (const long double e : {1e-6L, 1e-5L}) {
        SCOPED_TRACE(double(e));
        TMachineSettings s = search_test::MakeSettings(2.5, 9, 0, 0, 7.95775, 1, e);
        ComputeRatio(s);
        TSearchProgress progress;
        TSearchFiles files;
        SearchGearTrains(s, gears, progress, {}, files);
        // The two searches may list trains in different orders, so the order is dropped. A
        // multiset still keeps duplicates, so a train listed twice by one of them would show.
        std::multiset<std::string> plain;
        // Splits the results at CR LF and steps over both characters. Text after the last line end
        // would be ignored.
        for (std::size_t from = 0, end; (end = files.Results.find("\r\n", from)) != std::string::npos; from = end + 2)
            plain.insert(files.Results.substr(from, end - from));
        const std::vector<std::string> all =
            Lines(AllWithinTolerance(MakePlanStock(gears), {s.Ratio, e, false, 15}).value(), s.Ratio);
        // The tighter tolerance must stay below the limit of 100 trains for the lists to be equal;
        // the assertion fails first if that stops being true.
        if (e < 1e-5L) {
            ASSERT_LT(plain.size(), 100u);
            EXPECT_EQ(std::multiset<std::string>(all.begin(), all.end()), plain);
        } else {
            // The plain search stops after 100 trains, missing most.
            EXPECT_GE(plain.size(), 100u);
            EXPECT_GT(all.size(), 10 * plain.size());
            // Even when it stops early, the plain search may list only trains that the full search
            // has too.
            for (const std::string& line : plain) EXPECT_NE(std::find(all.begin(), all.end(), line), all.end());
        }
    }
}

// Taking gears changes the stock in place and returns the mentions that could not be met, in their
// order. Of two mentions of 20 with one held, the first takes it and the second is returned; 40 is
// held 0 times and 55 is not listed, so both come back.
TEST(PlanStockTest, ReserveTakesOneGearPerMention) {
    const TGearTable gears = MakeGears({{30, 2}, {20, 1}, {30, 3}, {40, 0}});
    TPlanStock stock = MakePlanStock(gears);
    EXPECT_EQ(stock.Smallest, 20);
    EXPECT_EQ(stock.Largest, 40);
    EXPECT_EQ(stock.HeldOf(30), 3);  // the later line's quantity
    const std::vector<std::int32_t> taken{30, 30, 20, 20, 40, 55};
    EXPECT_EQ(ReserveGears(stock, taken), (std::vector<std::int32_t>{20, 40, 55}));
    EXPECT_EQ(stock.HeldOf(30), 1);
    EXPECT_EQ(stock.HeldOf(20), 0);
    // Gears lists only what is still held: 20 has just run out and 40 was never there.
    EXPECT_EQ(stock.Gears(), (std::vector<std::int32_t>{30}));
}

TEST(PlanFitTest, TheArrangementThatMountsBest) {
    struct Case {
        TPlanTrain train;
        int margin;
        std::optional<std::array<int, 4>> shown;
    } cases[] = {
        // as given: fit_1 = 70 + 25 - 35 = 60, fit_2 = 20 + 79 - 40 = 59
        {{70, 20, 25, 79, 0, 0}, 15, std::array<int, 4>{70, 20, 25, 79}},
        // 45 43 58 67: 45, 37 as given; 41, 39 with n1 and n3 swapped
        {{45, 43, 58, 67, 0, 0}, 15, std::array<int, 4>{43, 45, 58, 67}},
        // tiny gears never clear a margin of 60
        {{30, 20, 25, 35, 0, 0}, 60, std::nullopt},
        // equal margins keep the first arrangement
        {{40, 40, 40, 40, 0, 0}, 40, std::array<int, 4>{40, 40, 40, 40}},
    };
    for (const Case& c : cases) {
        // For 30 20 25 35 with a margin of 60 the arrangement as given already has 30 + 25 - 80 =
        // -25, and the swaps do no better, so the result is empty.
        const auto got = MountingArrangement(c.train, c.margin);
        ASSERT_EQ(got.has_value(), c.shown.has_value()) << c.train.n1;
        if (got) {
            EXPECT_EQ((std::array<int, 4>{got->n1, got->n3, got->n2, got->n4}), *c.shown);
        }
    }
    EXPECT_EQ(FitOf({70, 20, 25, 79, 0, 0}, 15).Fit1, 60);
    EXPECT_EQ(FitOf({70, 20, 25, 79, 0, 0}, 15).Fit2, 59);
}

TEST(PlanCheckTest, HelixSlopeToleranceOfIso1328) {
    // (0.05 * 10 + 0.35 * 5 + 4) = 6.25 at grade 5, times sqrt(2) a grade.
    EXPECT_DOUBLE_EQ(HelixSlopeTolerance(5, 100, 25), 6.25);
    // Two grades up multiply the tolerance by sqrt(2) twice, exactly 2.
    EXPECT_DOUBLE_EQ(HelixSlopeTolerance(7, 100, 25), 12.5);
    EXPECT_NEAR(HelixSlopeTolerance(6, 100, 25), 8.8388, 1e-4);
    // Grade 1 is four steps below 5, a division by 4. The terms are 0.05 * 20, 0.35 * 10 and 4,
    // giving 8.5 / 4 = 2.125.
    EXPECT_NEAR(HelixSlopeTolerance(1, 400, 100), (1 + 3.5 + 4) / 4.0, 1e-12);
}

// Checks the derived values by going back from the cut angle to the ratio, then tests missing
// gears and an impossible angle. Module 2.5 gives a target ratio of about 0.498. Module 0.5 gives
// about 2.49, which is folded to its reciprocal, about 0.402.
TEST(PlanCheckTest, TheTrainOnTheMachine) {
    struct Case {
        const char* what;
        double module;
        std::array<int, 4> train;
    } cases[] = {
        {"ratio below 1", 2.5, {79, 23, 41, 89}},
        {"ratio folded above 1", 0.5, {40, 40, 37, 61}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMachineSettings s = search_test::MakeSettings(c.module, 9, 0, 0, 7.95775, 1, 1e-5L);
        ComputeRatio(s);
        const TPlanStock stock = StockOf({{23, 1}, {40, 1}, {41, 1}, {79, 1}, {89, 1}});
        // After the four gears come the face width 25, the mounting margin 15, the grade 6 and the
        // workpiece's 40 teeth. The last two may be left empty, and then no helix tolerance is
        // worked out.
        TCheckQuery q{c.train[0], c.train[1], c.train[2], c.train[3], 25, 15, 6, 40};
        const TCheckResult r = CheckTrain(s, stock, q);
        const double ratio = double(c.train[0] * c.train[1]) / (c.train[2] * c.train[3]);
        EXPECT_NEAR(r.Train.Ratio, ratio, 1e-15);
        EXPECT_EQ(r.WithinTolerance, std::fabs(ratio - s.Ratio) <= 1e-5);
        // The angle from the ratio by the formula of the target ratio: the
        // cut angle's ratio is the train's.
        const double sine = std::sin(r.AngleCutDeg * M_PI / 180);
        const double raw = sine * 7.95775 / 1 / c.module;
        // When the target was folded, the train's ratio must be inverted before the sine is taken.
        // For 40 40 37 61 the ratio is about 0.709, so the sine comes from 1.411 and the angle is
        // near 5.1 degrees.
        EXPECT_NEAR(raw > 1 ? 1 / raw : raw, ratio, 1e-12);
        EXPECT_NEAR(r.DeltaBetaArcsec, (r.AngleCutDeg - 9) * 3600, 1e-6);
        // The deviation is how far the two helix lines part over the width of 25 mm, times 1000
        // for micrometres. It is taken without sign, unlike the angle difference above.
        const double f = 25 * std::fabs(std::tan(r.AngleCutDeg * M_PI / 180) - std::tan(9 * M_PI / 180)) * 1000;
        EXPECT_NEAR(r.HelixDeviationUm, f, 1e-6);
        // The reference diameter uses the nominal 9 degrees, not the cut angle: 2.5 * 40 / cos 9
        // is about 101.2 mm.
        const double d = c.module * 40 / std::cos(9 * M_PI / 180);
        ASSERT_TRUE(r.HelixToleranceUm);
        EXPECT_NEAR(*r.HelixToleranceUm, HelixSlopeTolerance(6, d, 25), 1e-9);
        EXPECT_NEAR(*r.ToleranceUsedPercent, f / *r.HelixToleranceUm * 100, 1e-6);
    }
    // The first train is held; the second needs 40 twice and 37 and 61.
    TMachineSettings s = search_test::MakeSettings(2.5, 9, 0, 0, 7.95775, 1, 1e-5L);
    ComputeRatio(s);
    const TPlanStock stock = StockOf({{23, 1}, {40, 1}, {41, 1}, {79, 1}, {89, 1}});
    EXPECT_TRUE(CheckTrain(s, stock, {79, 23, 41, 89, 25, 15, {}, {}}).Held());
    const TCheckResult r = CheckTrain(s, stock, {40, 40, 37, 61, 25, 15, {}, {}});
    // Missing has one entry per tooth number, in ascending order, so 40 appears once with the
    // number needed and held.
    ASSERT_EQ(r.Missing.size(), 3u);
    EXPECT_EQ(r.Missing[0].Teeth, 37);
    EXPECT_EQ(r.Missing[1].Teeth, 40);
    EXPECT_EQ(r.Missing[1].Needed, 2);
    EXPECT_EQ(r.Missing[1].Held, 1);
    EXPECT_FALSE(r.HelixToleranceUm);
    // A ratio whose sine would exceed 1 cuts no angle.
    const TCheckResult none = CheckTrain(s, stock, {399, 399, 1, 1, 25, 15, {}, {}});
    // The ratio 159201 would need a sine of about 50014. NaN compares unequal even to itself, so
    // only isnan can detect it.
    EXPECT_TRUE(std::isnan(none.AngleCutDeg));
}
