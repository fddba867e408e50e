/*
 * Measures how many teeth each gear pair has to spare at the opposite shaft, and picks among the
 * swaps inside the two pairs, which leave both products and so the ratio unchanged.
 */
#include "calc/plan_fit.h"

#include <algorithm>
#include <utility>

TFit FitOf(const TPlanTrain& t, std::int32_t margin) {
    return {t.n1 + t.n2 - (t.n3 + margin), t.n3 + t.n4 - (t.n2 + margin)};
}

std::array<TPlanTrain, 4> Arrangements(const TPlanTrain& t) {
    std::array<TPlanTrain, 4> all{t, t, t, t};
    std::swap(all[1].n1, all[1].n3);
    std::swap(all[2].n2, all[2].n4);
    std::swap(all[3].n1, all[3].n3);
    std::swap(all[3].n2, all[3].n4);
    return all;
}

std::optional<TPlanTrain> MountingArrangement(const TPlanTrain& train, std::int32_t margin) {
    std::optional<TPlanTrain> best;
    std::int32_t bestLeast = 0;
    for (const TPlanTrain& a : Arrangements(train)) {
        const TFit fit = FitOf(a, margin);
        if (!fit.Fits()) continue;
        const std::int32_t least = std::min(fit.Fit1, fit.Fit2);
        // The tighter side decides: margins 8 and 9 beat 3 and 20.
        if (!best || least > bestLeast) {
            best = a;
            bestLeast = least;
        }
    }
    return best;
}
