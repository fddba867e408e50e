#include "calc/search_engine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/search_report.h"
#include "common/number_text.h"

namespace {

constexpr std::int32_t kMaxTooth = TGearTable::kMaxTooth;
constexpr std::int32_t kMaxProduct = kMaxTooth * kMaxTooth;
// After this many trains no further pair tries its candidates.
constexpr std::int32_t kTrainLimit = 100;
// Result lines are handed on in batches of about this many bytes; a line
// is rarely longer than kLineRoom.
constexpr std::size_t kBatchBytes = std::size_t{64} << 10;
constexpr std::size_t kLineRoom = 256;

void AppendLine(std::string& to, const std::string& line) {
    to += line;
    to += "\r\n";
}

// The tooth number whose plain decimal text this is, or 0. Only such a text
// can equal the text the search asks about ("030" or "+30" never does).
std::int32_t PlainToothNumber(const std::string& text) {
    if (text.empty() || text.size() > 3 || text[0] == '0') return 0;
    std::int32_t n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n <= kMaxTooth ? n : 0;
}

// The gears as the search sees them: which tooth numbers pass the membership
// test (the texts of the dictionary's entries), how many of each are held,
// and the gears that can serve as driven gears at all.
class TGearStock {
public:
    explicit TGearStock(const TGearTable& gears) {
        std::array<bool, kMaxTooth + 1> member{};
        for (const TGearItem& item : gears.Entries)
            if (const std::int32_t n = PlainToothNumber(item.ToothText))
                member[std::size_t(n)] = true;
        for (std::int32_t n = 1; n <= kMaxTooth; ++n)
            held_[std::size_t(n)] = gears.Quantity[std::size_t(n)];
        // Divisors below the first entry are never tried, nor 0; a gear held
        // 0 times fails the quantity rule whatever its place.
        const std::int32_t from = std::max<std::int32_t>(gears.Smallest, 1);
        for (std::int32_t n = 0; n <= kMaxTooth; ++n) {
            firstAtLeast_[std::size_t(n)] = std::uint16_t(drivenList_.size());
            if (n >= from && member[std::size_t(n)] && held_[std::size_t(n)] >= 1) {
                driven_[std::size_t(n)] = true;
                drivenList_.push_back(n);
                reciprocal_.push_back(1.0 / n);
            }
        }
        largest_ = drivenList_.empty() ? 1 : drivenList_.back();
    }

    // Quantity held; a number outside the dictionary's range is held 0 times.
    std::int32_t Held(std::int32_t n) const {
        return std::uint32_t(n - 1) < std::uint32_t(kMaxTooth) ? held_[std::size_t(n)] : 0;
    }

    // Each tooth number of the train is held at least as often as it occurs.
    bool Suffices(std::int32_t n1, std::int32_t n3, std::int32_t n2, std::int32_t n4) const {
        const std::array<std::int32_t, 4> t{n1, n3, n2, n4};
        for (std::size_t a = 0; a < 4; ++a) {
            std::int32_t uses = 0;
            for (std::size_t b = 0; b < 4; ++b) uses += t[a] == t[b];
            if (Held(t[a]) < uses) return false;
        }
        return true;
    }
    // The part of the rule that two gears of the train already decide.
    bool PairSuffices(std::int32_t a, std::int32_t b) const {
        return Held(a) >= 1 + std::int32_t(a == b) && Held(b) >= 1;
    }

    // Gears that pass the membership test, are held and are not below the
    // first entry, rising.
    const std::vector<std::int32_t>& Driven() const { return drivenList_; }
    // Index in Driven() of the first gear not below n.
    std::size_t FirstDrivenAtLeast(std::int32_t n) const {
        return n > kMaxTooth ? drivenList_.size() : firstAtLeast_[std::size_t(std::max(n, 0))];
    }

    // Calls fn(n2, n4) for each divisor n2 <= n4 of B with both gears
    // driven ones, n2 rising: the order in which the divisors are tried.
    template <class Fn>
    void ForEachDrivenPair(std::int32_t B, Fn fn) const {
        // n4 can be no larger than the largest driven gear, so n2 starts at
        // B over that gear.
        for (std::size_t k = FirstDrivenAtLeast((B + largest_ - 1) / largest_);
             k < drivenList_.size(); ++k) {
            const std::int32_t n2 = drivenList_[k];
            if (n2 * n2 > B) break;
            // The reciprocal, rounded, is the quotient whenever n2 divides B
            // (B < 2^18), and far cheaper than an integer division.
            const auto n4 = static_cast<std::int32_t>(B * reciprocal_[k] + 0.5);
            if (n4 * n2 == B && n4 <= kMaxTooth && driven_[std::size_t(n4)]) fn(n2, n4);
        }
    }

private:
    std::array<bool, kMaxTooth + 1> driven_{};
    std::array<std::int32_t, kMaxTooth + 1> held_{};
    std::vector<std::int32_t> drivenList_;
    std::vector<double> reciprocal_;  // 1 / drivenList_[k]
    std::array<std::uint16_t, kMaxTooth + 1>
        firstAtLeast_{};  // index of the first driven gear >= n
    std::int32_t largest_ = 1;
};

// The driven products n2 * n4 (n2 <= n4, both driven gears, the pair held)
// from low to high, as one bit each: a range without a bit has no candidate.
class TProductSet {
public:
    TProductSet(const TGearStock& stock, std::int32_t smallestSq, std::int32_t largestSq)
        : low_(std::max<std::int32_t>(smallestSq, 1)), high_(std::min(largestSq, kMaxProduct)) {
        const std::vector<std::int32_t>& gears = stock.Driven();
        if (low_ > high_ || gears.empty()) return;
        bits_.assign(std::size_t(high_ - low_) / 64 + 1, 0);
        // The driven gears are distinct, held and rising: only a square
        // needs a second look at the quantity, and each gear's partners run
        // from the first whose product reaches low to the last within high.
        for (std::size_t a = 0; a < gears.size(); ++a) {
            const std::int32_t n2 = gears[a];
            if (n2 * n2 > high_) break;
            if (n2 * n2 >= low_ && stock.PairSuffices(n2, n2)) Add(n2 * n2);
            for (std::size_t b = std::max(a + 1, stock.FirstDrivenAtLeast((low_ + n2 - 1) / n2));
                 b < gears.size(); ++b) {
                const std::int32_t B = n2 * gears[b];
                if (B > high_) break;
                Add(B);
            }
        }
    }

    bool Empty() const { return !any_; }
    std::int32_t Low() const { return low_; }
    std::int32_t High() const { return high_; }

    // The first product from lo to hi, or 0 when there is none.
    std::int32_t First(std::int32_t lo, std::int32_t hi) const {
        lo = std::max(lo, low_);
        hi = std::min(hi, high_);
        if (lo > hi) return 0;
        auto k = std::uint32_t(lo - low_);
        const auto last = std::uint32_t(hi - low_);
        std::size_t w = k / 64;
        std::uint64_t word = bits_[w] & (~std::uint64_t(0) << (k % 64));
        while (word == 0) {
            if (++w > last / 64) return 0;
            word = bits_[w];
        }
        k = std::uint32_t(w * 64) + std::uint32_t(std::countr_zero(word));
        return k <= last ? low_ + std::int32_t(k) : 0;
    }

    // Calls fn(B) for each product from lo to hi, rising.
    template <class Fn>
    void ForEach(std::int32_t lo, std::int32_t hi, Fn fn) const {
        for (std::int32_t B = First(lo, hi); B != 0; B = B < hi ? First(B + 1, hi) : 0) fn(B);
    }

private:
    void Add(std::int32_t B) {
        const auto k = std::uint32_t(B - low_);
        bits_[k / 64] |= std::uint64_t(1) << (k % 64);
        any_ = true;
    }

    std::int32_t low_, high_;
    std::vector<std::uint64_t> bits_;
    bool any_ = false;
};

// A cheap first look at a pair's driven range: A times the reciprocals of
// P + e and P - e in double, widened far beyond their rounding, holds every
// candidate of the exact limits. Most pairs of a narrow tolerance end here
// without the two extended divisions.
class TRangeScreen {
public:
    // Candidates lie from low to high whatever the limits.
    TRangeScreen(double P, long double e, std::int32_t low, std::int32_t high)
        : low_(low), high_(high) {
        const long double above = static_cast<long double>(P) + e;
        const long double below = static_cast<long double>(P) - e;
        none_ = !(above > 0) || !(below > 0);
        if (none_) return;
        const long double ia = 1 / above, ib = 1 / below;
        // Outside the normal doubles the rounding bound does not hold: let
        // every pair through to the exact limits.
        usable_ = ia >= kNormal && ia <= 1 / kNormal && ib >= kNormal && ib <= 1 / kNormal;
        invAbove_ = static_cast<double>(ia);
        invBelow_ = static_cast<double>(ib);
    }

    // No pair has a candidate (P - e or P + e not above zero).
    bool None() const { return none_; }

    // The part of the limits that the driving gear n3 fixes for all its pairs.
    struct TRow {
        double Lower = 0, Upper = 0;
    };
    TRow Row(std::int32_t n3) const {
        // The exact limits are within a few units of 1E-16 of n1 times these.
        return {n3 * invAbove_ * (1 - 1e-12), n3 * invBelow_ * (1 + 1e-12)};
    }

    // Bounds lo to hi (lo > hi: none) of every candidate of the pair n1, n3.
    void Bounds(const TRow& row, std::int32_t n1, std::int32_t& lo, std::int32_t& hi) const {
        if (!usable_) {
            lo = low_;
            hi = high_;
            return;
        }
        // The 0.999999 of the lower limit lets a candidate lie up to 0.000001
        // below L: every candidate lies above l and not above h. Both are
        // held to low - 1 .. high before they are cut to integers.
        const double least = low_ - 1.0, most = high_;
        const double l = std::min(std::max(n1 * row.Lower - 2e-6, least), most);
        const double h = std::min(std::max(n1 * row.Upper, least), most);
        lo = static_cast<std::int32_t>(l) + 1;
        hi = static_cast<std::int32_t>(h);
    }

private:
    static constexpr long double kNormal = 1e-300L;
    std::int32_t low_, high_;
    bool none_ = false;
    bool usable_ = false;
    double invAbove_ = 0, invBelow_ = 0;
};

// Converting an extended value to an integer reloads the x87 control word
// twice, and on some processors that costs as much as all the rest of a
// pair's work. The cuts here go through a double and settle the last unit by
// comparison.

// The integer part of x (cut toward 0), for x from near up to below near + 1,
// both within the 32-bit range.
std::int32_t CutExtended(long double x, double near) {
    const auto t = static_cast<std::int32_t>(near);
    const auto lt = static_cast<long double>(t);
    return (x >= 0 ? x >= lt + 1 : x > lt) ? t + 1 : t;
}

}  // namespace

TDrivenRange DrivenRange(double L, double H, std::int32_t smallestSq, std::int32_t largestSq) {
    const long double lower = static_cast<long double>(L) + 0.999999L;
    // Compared before the cut, so that no conversion can overflow and a limit
    // just beyond a square does not fall back onto it.
    if (!(lower <= largestSq) || !(H >= smallestSq)) return {};
    TDrivenRange r;
    // lower is L + 0.999999, so it lies from L up to below L + 1.
    r.Low = lower < smallestSq ? smallestSq : CutExtended(lower, L);
    r.High = H > largestSq ? largestSq : static_cast<std::int32_t>(H);
    return r;
}

TDrivenRange DrivenRangeFor(std::int64_t A, double P, long double e, std::int32_t smallestSq,
                            std::int32_t largestSq) {
    const long double above = static_cast<long double>(P) + e;
    const long double below = static_cast<long double>(P) - e;
    if (!(above > 0) || !(below > 0)) return {};
    const double L = static_cast<double>(static_cast<long double>(A) / above);
    const double H = static_cast<double>(static_cast<long double>(A) / below);
    return DrivenRange(L, H, smallestSq, largestSq);
}

std::int16_t SearchPercent(std::int32_t step, std::int32_t count) {
    const long double share = static_cast<long double>(step) / count * 100;
    if (step < 0 || count <= 0) return static_cast<std::int16_t>(std::nearbyint(share));
    // share lies within a hair of the exact 100 * step / count, so it rounds
    // to its whole part q or to q + 1; the half between them decides, and a
    // tie goes to the even one.
    const std::int64_t q = std::int64_t(step) * 100 / count;
    const long double half = static_cast<long double>(q) + 0.5L;
    const bool up = share > half || (share == half && q % 2 != 0);
    return static_cast<std::int16_t>(up ? q + 1 : q);
}

void SearchGearTrains(const TMachineSettings& settings, const TGearTable& gears,
                      TSearchProgress& progress, const TProgressSink& sink, TSearchOutput& out) {
    progress.Found = 0;
    std::string head;
    AppendLine(head, ReportSettingsLine(settings));
    AppendLine(head, ReportSineLine(settings));
    AppendLine(head, ReportColumnHeader());
    out.PutHead(head);

    const double P = settings.Ratio;
    const long double e = settings.Tolerance.Value();
    const TGearStock stock(gears);
    const TProductSet products(stock, gears.SmallestSq, gears.LargestSq);
    const TRangeScreen screen(P, e, products.Low(), products.High());
    // Without a driven product, or with P - e not above zero, no train can
    // be accepted: the limits of the pairs change nothing that anyone sees.
    const bool hopeless = products.Empty() || screen.None();
    const auto slots = static_cast<std::int32_t>(gears.Teeth.empty() ? 0 : gears.Teeth.size() - 1);
    const std::int32_t count = std::min(gears.Count, slots);
    // The result lines go out a batch at a time from one buffer, which stays
    // in the cache: a text of megabytes grown line by line would spend more
    // on fresh memory than on the lines.
    std::string batch;
    batch.reserve(kBatchBytes + kLineRoom);
    auto report = [&](TSearchStage stage) {
        if (sink) sink(TSearchEvent{stage, progress.Percent, progress.Found});
    };

    for (std::int32_t i = 1; i <= count; ++i) {
        const std::int32_t n3 = gears.Teeth[std::size_t(i)];
        progress.Percent = SearchPercent(i, count);
        report(TSearchStage::Step);
        // A driving gear that is not held is in no train.
        if (hopeless || stock.Held(n3) < 1) continue;
        const TRangeScreen::TRow row = screen.Row(n3);
        for (std::int32_t j = i; j <= count; ++j) {
            if (progress.Found >= kTrainLimit) break;
            const std::int32_t n1 = gears.Teeth[std::size_t(j)];
            if (!stock.PairSuffices(n1, n3)) continue;
            std::int32_t lo, hi;
            screen.Bounds(row, n1, lo, hi);
            if (products.First(lo, hi) == 0) continue;
            const std::int32_t A = n1 * n3;
            const TDrivenRange range = DrivenRangeFor(A, P, e, gears.SmallestSq, gears.LargestSq);
            products.ForEach(range.Low, range.High, [&](std::int32_t B) {
                stock.ForEachDrivenPair(B, [&](std::int32_t n2, std::int32_t n4) {
                    if (!stock.Suffices(n1, n3, n2, n4)) return;
                    TGearTrain train{n1, n3, n2, n4, 0};
                    train.Ratio = static_cast<double>(static_cast<long double>(A) / n2 / n4);
                    ++progress.Found;
                    AppendResultLine(batch, train, P);
                    batch += "\r\n";
                    if (batch.size() >= kBatchBytes) {
                        out.PutResults(batch);
                        batch.clear();
                    }
                    report(TSearchStage::Train);
                });
            });
        }
    }

    if (!batch.empty()) out.PutResults(batch);
    std::string trailer;
    AppendLine(trailer, ReportTrailer(progress.Found));
    out.PutTrailer(trailer);
}
