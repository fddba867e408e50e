#include "calc/plan_extra.h"

#include <algorithm>
#include <cmath>

#include "calc/plan_pairs.h"
#include "calc/search_engine.h"

namespace {

constexpr std::int32_t kMaxProduct = TPlanStock::kMaxTooth * TPlanStock::kMaxTooth;

// The search's limits of the driven product for each driving product,
// worked out once: the candidates of every tooth number meet the same ones.
class TRangeCache {
public:
    TRangeCache(double P, long double e) : P_(P), e_(e), ranges_(std::size_t(kMaxProduct) + 1) {}

    const TDrivenRange& Of(std::int32_t A) {
        TEntry& entry = ranges_[std::size_t(A)];
        if (!entry.Known) entry = {DrivenRangeFor(A, P_, e_, 1, kMaxProduct), true};
        return entry.Range;
    }
    bool Holds(std::int32_t A, std::int32_t B) {
        const TDrivenRange& r = Of(A);
        return B >= r.Low && B <= r.High;
    }

private:
    struct TEntry {
        TDrivenRange Range;
        bool Known = false;
    };
    double P_;
    long double e_;
    std::vector<TEntry> ranges_;
};

struct TProductPair {
    std::int32_t Product;
    TGearPair Pair;
};

// The trains that one more gear of t makes possible: those that use t once
// more often than the stock holds it. Each has the extra gear in its driving
// pair or, failing that, in its driven pair, so two walks over the pairs with
// t find them all, each once.
class TExtraCount {
public:
    TExtraCount(const TPlanStock& stock, const TPairIndex& index, TRangeCache& ranges,
                const TPlanQuery& query, std::int32_t t)
        : index_(index), ranges_(ranges), query_(query), t_(t),
          held_(std::max(stock.HeldOf(t), 0)) {
        more_ = stock;
        more_.Held[std::size_t(t)] = held_ + 1;
        for (const std::int32_t u : more_.Gears()) {
            if (u == t && held_ + 1 < 2) continue;
            const TGearPair pair{std::int16_t(std::min(u, t)), std::int16_t(std::max(u, t))};
            withT_.push_back({pair.a * pair.b, pair});
            // The pairs with t that the stock alone cannot make.
            if (u == t ? held_ + 1 == 2 : held_ == 0) fresh_.push_back({pair.a * pair.b, pair});
        }
        auto byProduct = [](const TProductPair& a, const TProductPair& b) {
            return a.Product < b.Product;
        };
        std::sort(fresh_.begin(), fresh_.end(), byProduct);
    }

    TExtraGear Run() {
        const double P = query_.P;
        const long double e = query_.e;
        for (const TProductPair& x : withT_) {
            const TDrivenRange range = ranges_.Of(x.Product);
            if (range.Empty()) continue;
            for (std::size_t d = index_.LowerBound(range.Low);
                 d < index_.Size() && index_.Product(d) <= range.High; ++d)
                for (const TGearPair y : index_.PairsAt(d)) Take(x.Pair, y);
            for (const TProductPair& y : fresh_)
                if (y.Product >= range.Low && y.Product <= range.High) Take(x.Pair, y.Pair);
        }
        const auto below = static_cast<double>(static_cast<long double>(P) - e);
        const auto above = static_cast<double>(static_cast<long double>(P) + e);
        if (below > 0) {
            for (const TProductPair& y : withT_) {
                // Every A whose limits hold B lies within these, widened
                // for the slack of the lower limit and for rounding.
                const double lo = std::floor(y.Product * below * (1 - 1e-9)) - 1;
                const double hi = std::ceil((y.Product + 1) * above * (1 + 1e-9)) + 1;
                for (std::size_t k = index_.LowerBound(std::int64_t(std::max(lo, 1.0)));
                     k < index_.Size() && index_.Product(k) <= hi; ++k) {
                    if (!ranges_.Holds(index_.Product(k), y.Product)) continue;
                    for (const TGearPair x : index_.PairsAt(k))
                        if (x.a != t_ && x.b != t_) Take(x, y.Pair);
                }
            }
        }
        return result_;
    }

private:
    void Take(TGearPair x, TGearPair y) {
        const std::int32_t n1 = x.b, n3 = x.a, n2 = y.a, n4 = y.b;
        if (Uses(t_, n1, n3, n2, n4) != held_ + 1 || !Suffices(more_, n1, n3, n2, n4)) return;
        const auto shown = ShownTrain(MakePlanTrain(n1, n3, n2, n4, query_.P), query_);
        if (!shown) return;
        if (result_.Trains++ == 0 || PlanBefore(*shown, result_.Best, query_.P))
            result_.Best = *shown;
    }

    const TPairIndex& index_;
    TRangeCache& ranges_;
    const TPlanQuery& query_;
    const std::int32_t t_, held_;
    TPlanStock more_;
    std::vector<TProductPair> withT_, fresh_;
    TExtraGear result_{t_, 0, {}};
};

}  // namespace

std::vector<TExtraGear> ExtraGears(const TPlanStock& stock, const TPlanQuery& query,
                                   std::int32_t from, std::int32_t to) {
    const TPairIndex index(stock);
    TRangeCache ranges(query.P, query.e);
    std::vector<TExtraGear> gears;
    for (std::int32_t t = std::max(from, 1); t <= std::min(to, TPlanStock::kMaxTooth); ++t) {
        const TExtraGear added = TExtraCount(stock, index, ranges, query, t).Run();
        if (added.Trains > 0) gears.push_back(added);
    }
    std::sort(gears.begin(), gears.end(), [](const TExtraGear& a, const TExtraGear& b) {
        if (a.Best.Error != b.Best.Error) return a.Best.Error < b.Best.Error;
        return a.Teeth < b.Teeth;
    });
    return gears;
}
