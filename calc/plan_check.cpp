/*
 * Turns a given train back through the settings' ratio formula into the helix angle it cuts, and
 * gathers the verdicts on it in one result. CheckTrain builds the train first, since its ratio
 * feeds CutSine and its teeth feed the fits. The angle then gives the deviation, which is set
 * against HelixSlopeTolerance when grade and tooth count are both present.
 */
#include "calc/plan_check.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/extended.h"

namespace {

constexpr long double kDegree = kPi / 180;

// sin b' from the train's ratio: the target ratio's formula turned round,
// through the reciprocal when the settings' ratio was folded above 1.
long double CutSine(const TMachineSettings& s, double ratio) {
    const long double x = kDegree * static_cast<long double>(s.AngleDeg);
    const long double raw = std::sin(x) * s.MachineParam / s.Starts / s.Module;
    // With raw at 1.25 the train approximates 0.8, so its reciprocal is what leads back to the
    // sine.
    const long double r = raw > 1 ? 1 / static_cast<long double>(ratio) : ratio;
    return r * s.Starts * s.Module / s.MachineParam;
}

}  // namespace

double HelixSlopeTolerance(std::int32_t grade, double d, double b) {
    // Grade 5 leaves the factor at 1 and two grades double it: d = 100 and b = 25 give 6.25 at
    // grade 5, about 12.5 at grade 7.
    return (0.05 * std::sqrt(d) + 0.35 * std::sqrt(b) + 4) * std::pow(std::sqrt(2.0), grade - 5);
}

TCheckResult CheckTrain(const TMachineSettings& s, const TPlanStock& stock, const TCheckQuery& q) {
    TCheckResult r;
    const double P = s.Ratio;
    const long double e = s.Tolerance.Value();
    r.Train = MakePlanTrain(q.n1, q.n3, q.n2, q.n4, P);
    r.Target = P;
    r.WithinTolerance = WithinTolerance(std::int64_t(q.n1) * q.n3, std::int64_t(q.n2) * q.n4, P, e);
    std::vector<std::int32_t> teeth{q.n1, q.n3, q.n2, q.n4};
    std::sort(teeth.begin(), teeth.end());
    // A repeated gear is reported once with its full need: two of 40 used and one held gives {40,
    // 2, 1}.
    teeth.erase(std::unique(teeth.begin(), teeth.end()), teeth.end());
    for (const std::int32_t t : teeth) {
        const std::int32_t needed = Uses(t, q.n1, q.n3, q.n2, q.n4);
        const std::int32_t held = std::max(stock.HeldOf(t), 0);
        if (held < needed) r.Missing.push_back({t, needed, held});
    }

    r.AngleDeg = s.AngleDeg;
    r.FaceWidth = q.FaceWidth;
    const long double sine = CutSine(s, r.Train.Ratio);
    const long double beta = kDegree * static_cast<long double>(s.AngleDeg);
    // The finite test also turns away a division by zero, and the bounds keep asin within its
    // domain.
    if (std::isfinite(sine) && sine >= 0 && sine <= 1) {
        long double cut = std::asin(sine);
        // asin gives at most 90 degrees; an angle beyond is the other branch.
        if (s.AngleDeg > 90) cut = kPi - cut;
        r.AngleCutDeg = static_cast<double>(cut / kDegree);
        r.DeltaBetaArcsec = static_cast<double>((cut - beta) / kDegree * 3600);
        r.HelixDeviationUm =
            static_cast<double>(q.FaceWidth * std::fabs(std::tan(cut) - std::tan(beta)) * 1000);
    } else {
        r.AngleCutDeg = r.DeltaBetaArcsec = r.HelixDeviationUm =
            std::numeric_limits<double>::quiet_NaN();
    }

    r.FitMargin = q.FitMargin;
    r.Fit = FitOf(r.Train, q.FitMargin);
    const std::array<TPlanTrain, 4> all = Arrangements(r.Train);
    for (std::size_t k = 0; k < all.size(); ++k)
        r.Arrangements[k] = {all[k], FitOf(all[k], q.FitMargin)};

    if (q.Grade && q.Teeth) {
        const double d = s.Module * *q.Teeth / std::cos(static_cast<double>(beta));
        const double tolerance = HelixSlopeTolerance(*q.Grade, d, q.FaceWidth);
        r.HelixToleranceUm = tolerance;
        r.ToleranceUsedPercent = r.HelixDeviationUm / tolerance * 100;
    }
    return r;
}
