#include "calc/plan_search.h"

#include <algorithm>
#include <cmath>

#include "calc/plan_fit.h"
#include "calc/plan_pairs.h"
#include "calc/search_engine.h"

namespace {

constexpr std::int32_t kMaxProduct = TPlanStock::kMaxTooth * TPlanStock::kMaxTooth;

}  // namespace

std::optional<TPlanTrain> ShownTrain(const TPlanTrain& train, const TPlanQuery& query) {
    if (!query.FitsOnly) return train;
    return MountingArrangement(train, query.FitMargin);
}

std::optional<std::vector<TPlanTrain>> AllWithinTolerance(const TPlanStock& stock,
                                                          const TPlanQuery& query,
                                                          std::size_t limit) {
    const TPairIndex index(stock);
    std::vector<TPlanTrain> trains;
    const long double above = static_cast<long double>(query.P) + query.e;
    const long double below = static_cast<long double>(query.P) - query.e;
    if (!(above > 0) || !(below > 0)) return trains;
    // A first look in doubles, widened far beyond their rounding and the
    // slack of the lower limit: most driving products have no driven product
    // near enough, and skip the exact limits.
    const double lower = static_cast<double>(1 / above) * (1 - 1e-12);
    const double upper = static_cast<double>(1 / below) * (1 + 1e-12);
    for (std::size_t k = 0; k < index.Size(); ++k) {
        const std::int32_t A = index.Product(k);
        const double least = A * lower - 1e-5;
        const std::size_t first = index.LowerBound(static_cast<std::int64_t>(
            std::clamp(least, 0.0, static_cast<double>(kMaxProduct) + 1)));
        if (first == index.Size() || index.Product(first) > A * upper + 1e-5) continue;
        const TDrivenRange range = DrivenRangeFor(A, query.P, query.e, 1, kMaxProduct);
        if (range.Empty()) continue;
        for (std::size_t d = index.LowerBound(range.Low);
             d < index.Size() && index.Product(d) <= range.High; ++d)
            for (const TGearPair x : index.PairsAt(k))
                for (const TGearPair y : index.PairsAt(d)) {
                    if (!Suffices(stock, x.b, x.a, y.a, y.b)) continue;
                    if (auto shown =
                            ShownTrain(MakePlanTrain(x.b, x.a, y.a, y.b, query.P), query)) {
                        if (trains.size() == limit) return std::nullopt;
                        trains.push_back(*shown);
                    }
                }
    }
    SortPlan(trains, query.P);
    return trains;
}

std::vector<TPlanTrain> NearestTrains(const TPlanStock& stock, const TPlanQuery& query,
                                      std::size_t n) {
    std::vector<TPlanTrain> heap;  // the best so far, the worst of them on top
    if (n == 0) return heap;
    const double P = query.P;
    auto worse = [P](const TPlanTrain& a, const TPlanTrain& b) { return PlanBefore(a, b, P); };
    const TPairIndex index(stock);

    // Offer the trains of driving pairs k and driven pairs d; false when the
    // product d is too far off to add anything (nor can any beyond it).
    auto offer = [&](std::size_t k, std::size_t d) {
        const std::int32_t A = index.Product(k);
        if (heap.size() == n) {
            const double error = std::fabs(double(A) / index.Product(d) - P);
            const double worst = double(heap.front().Error);
            // The double error lies within a few units of 1E-16 of the exact one.
            if (error > worst + 1e-15 + worst * 1e-12) return false;
        }
        for (const TGearPair x : index.PairsAt(k))
            for (const TGearPair y : index.PairsAt(d)) {
                if (!Suffices(stock, x.b, x.a, y.a, y.b)) continue;
                const auto shown = ShownTrain(MakePlanTrain(x.b, x.a, y.a, y.b, P), query);
                if (!shown) continue;
                if (heap.size() < n) {
                    heap.push_back(*shown);
                    std::push_heap(heap.begin(), heap.end(), worse);
                } else if (worse(*shown, heap.front())) {
                    std::pop_heap(heap.begin(), heap.end(), worse);
                    heap.back() = *shown;
                    std::push_heap(heap.begin(), heap.end(), worse);
                }
            }
        return true;
    };

    // The driven product nearest to A / P rises with A: one pointer serves.
    std::size_t nearest = 0;
    for (std::size_t k = 0; k < index.Size(); ++k) {
        const long double target = P > 0 ? index.Product(k) / static_cast<long double>(P)
                                         : static_cast<long double>(kMaxProduct) + 1;
        while (nearest < index.Size() && index.Product(nearest) < target) ++nearest;
        // Away from the target the error grows on both sides.
        for (std::size_t d = nearest; d < index.Size(); ++d)
            if (!offer(k, d)) break;
        for (std::size_t d = nearest; d-- > 0;)
            if (!offer(k, d)) break;
    }
    SortPlan(heap, P);
    return heap;
}
