/*
 * Tries every unordered pair of driving gears n3 and n1, works out which divisor products B keep
 * n1*n3/B within e of P, and splits each B into n2 and n4. Trains that pass the gear and quantity
 * checks become lines in out.Results, between a header in out.Head and a total in out.Trailer. The
 * progress object is shared with the caller: the loops keep its percent and count current, and
 * every event sent to the sink takes its numbers from it.
 */
#include "tests/reference/reference_search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/extended.h"
#include "common/number_text.h"
#include "platform/cp866.h"

namespace {

// Compares spelling, not value: an entry matches only if its text is exactly what std::to_string
// gives for the number.
bool IsGearText(const TGearTable& gears, const std::string& text) {
    return std::ranges::any_of(gears.Entries, [&](const TGearItem& g) { return g.ToothText == text; });
}

// A number outside the table counts as none held, which keeps the index in range and makes
// QuantityRule refuse the train.
std::int32_t Held(const TGearTable& gears, std::int32_t n) {
    return n >= 1 && n <= TGearTable::kMaxTooth ? gears.Quantity[std::size_t(n)] : 0;
}

// Each gear is counted among all four, itself included, so occurs is at least 1. For 40 40 37 61
// the table must hold two gears of 40 and one each of 37 and 61.
bool QuantityRule(const TGearTable& gears, std::int32_t n1, std::int32_t n3, std::int32_t n2, std::int32_t n4) {
    const std::int32_t t[4] = {n1, n3, n2, n4};
    for (std::int32_t a : t) {
        std::int32_t occurs = 0;
        for (std::int32_t b : t)
            if (a == b) ++occurs;
        if (Held(gears, a) < occurs) return false;
    }
    return true;
}

void WriteLine(std::string& file, const std::string& line) { file += line + "\r\n"; }

}  // namespace

void ReferenceSearch(const TMachineSettings& settings, const TGearTable& gears, TSearchProgress& progress,
                     const TProgressSink& sink, TSearchFiles& out) {
    auto report = [&](TSearchStage stage) {
        if (sink) sink(TSearchEvent{stage, progress.Percent, progress.Found});
    };
    const double P = settings.Ratio;
    const long double e = settings.Tolerance.Value();

    progress.Found = 0;
    out.Head.clear();
    out.Results.clear();
    out.Trailer.clear();

    WriteLine(out.Head, "M=" + FixedText(settings.Module, 6, 2) + std::string("  Угол="_cp) +
                            FixedText(settings.Degrees, 4, 0) + " " + IntText(settings.Minutes, 0) + "'" +
                            IntText(settings.Seconds, 0) + "''=" + FixedText(settings.AngleDeg, 13, 9) +
                            "  P=" + FixedText(P, 11, 9) + "  e=" + SciText(e, 5));
    WriteLine(out.Head, "Sin=" + FixedText(std::sin(kPi * settings.AngleDeg / 180), 10, 9));
    WriteLine(out.Head, std::string("Разность Погpешность  Ведущие Ведомые  Результат  Сумма1 Сумма2"_cp));

    std::int32_t count = gears.Count;
    // Entry 0 of Teeth is not used, so the last valid index is size - 1. An empty vector gives -1
    // and the loops do not run.
    if (count > std::int32_t(gears.Teeth.size()) - 1) count = std::int32_t(gears.Teeth.size()) - 1;

    for (std::int32_t i = 1; i <= count; ++i) {
        const std::int32_t n3 = gears.Teeth[std::size_t(i)];
        // Halves round to even in the default rounding mode: the first of 8 gears gives 12.5,
        // shown as 12.
        progress.Percent = std::int16_t(std::nearbyint((long double)i / count * 100));
        report(TSearchStage::Step);
        // Starting at i takes each pair of entries once, a gear with itself included.
        for (std::int32_t j = i; j <= count; ++j) {
            const std::int32_t n1 = gears.Teeth[std::size_t(j)];
            // Wraps as 32-bit arithmetic does: the slot of a rejected line may
            // hold any number, and such a gear is never in a train anyway.
            const auto A = static_cast<std::int32_t>(static_cast<std::uint32_t>(n1) * static_cast<std::uint32_t>(n3));

            // An empty range unless both divisors are above zero.
            std::int32_t Blow = 1, Bhigh = 0;
            if ((long double)P + e > 0 && (long double)P - e > 0) {
                // With A = 1400, P = 0.7 and e = 0.0001, L is about 1999.71 and H about 2000.29.
                // Adding 0.999999 and truncating rounds L up to 2000, H truncates to 2000, and the
                // one product tried is 2000.
                const double L = (double)((long double)A / ((long double)P + e));
                const double H = (double)((long double)A / ((long double)P - e));
                const long double lower = (long double)L + 0.999999L;
                // Both bounds are compared as floating point first, so the casts below see only
                // values inside the table's range of squares.
                if (lower <= gears.LargestSq && H >= gears.SmallestSq) {
                    if (lower < gears.SmallestSq)
                        Blow = gears.SmallestSq;
                    else
                        Blow = (std::int32_t)std::trunc(lower);
                    if (H > gears.LargestSq)
                        Bhigh = gears.LargestSq;
                    else
                        Bhigh = (std::int32_t)std::trunc(H);
                }
            }

            // Tested once per pair, so a pair begun at 99 trains still writes all of its own and
            // the total can pass 100. Later pairs are skipped, but Step events go on.
            if (progress.Found < 100) {
                for (std::int32_t B = Blow; B <= Bhigh; ++B) {
                    const std::int32_t r = B > 0 ? (std::int32_t)std::trunc(std::sqrt((long double)B)) : 0;
                    // Divisor 0 (a gear 0 left as the first entry) is never tried.
                    const std::int32_t first = gears.Smallest > 0 ? gears.Smallest : 1;
                    // Stopping at the root gives n2 <= n4 and each factor pair once: for B = 2000,
                    // r is 44 and the pairs end with 40 and 50.
                    for (std::int32_t n2 = first; n2 <= r; ++n2) {
                        const double q = (double)((long double)B / n2);
                        if (q != std::trunc(q)) continue;
                        const std::int32_t n4 = (std::int32_t)q;
                        if (IsGearText(gears, std::to_string(n2)) && IsGearText(gears, std::to_string(n4)) &&
                            QuantityRule(gears, n1, n3, n2, n4)) {
                            const double ratio = (double)((long double)(n1 * n3) / n2 / n4);
                            progress.Found = progress.Found + 1;
                            const std::int32_t s1 = std::abs((n1 + n2) - (n3 + n4));
                            const std::int32_t s2 = std::abs((n1 + n4) - (n3 + n2));
                            std::int32_t Difference, Sum1, Sum2;
                            // The smaller difference decides which gears are summed together; a
                            // tie takes the second pairing. For n1 = 70, n3 = 20, n2 = 25, n4 = 79
                            // the differences are |95 - 99| = 4 and |149 - 45| = 104, so the line
                            // shows 4, 95 and 99.
                            if (s1 < s2) {
                                Difference = s1;
                                Sum1 = n1 + n2;
                                Sum2 = n3 + n4;
                            } else {
                                Difference = s2;
                                Sum1 = n1 + n4;
                                Sum2 = n3 + n2;
                            }
                            const long double error = std::fabs((long double)ratio - (long double)P);
                            const std::string line = IntText(Difference, 5) + "   " + FixedText(error, 10, 8) + "   " +
                                                     IntText(n1, 3) + " " + IntText(n3, 3) + " " + IntText(n2, 3) +
                                                     " " + IntText(n4, 3) + "  " + FixedText(ratio, 11, 8) + "   " +
                                                     IntText(Sum1, 4) + "  " + IntText(Sum2, 4);
                            WriteLine(out.Results, line);
                        }
                        report(TSearchStage::Train);
                    }
                }
            }
        }
    }

    WriteLine(out.Trailer, std::string("***************   Всего "_cp) + IntText(progress.Found, 0) + "    ***********");
}
