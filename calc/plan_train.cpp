/*
 * Makes trains with their ratio and error, and puts them in plan order: by error, then by the text
 * of their result line. PlanBefore compares two trains and SortPlan orders a whole list by the
 * same rule, so a change to one must be made in both.
 */
#include "calc/plan_train.h"

#include <algorithm>
#include <cmath>

#include "calc/search_engine.h"
#include "calc/search_report.h"

TPlanTrain MakePlanTrain(std::int32_t n1, std::int32_t n3, std::int32_t n2, std::int32_t n4,
                         double P) {
    TPlanTrain t{n1, n3, n2, n4, 0, 0};
    const auto A = static_cast<long double>(std::int64_t(n1) * n3);
    t.Ratio = static_cast<double>(A / n2 / n4);
    // The error is taken from the ratio already rounded to double, not from the exact quotient.
    t.Error = std::fabs(static_cast<long double>(t.Ratio) - static_cast<long double>(P));
    return t;
}

bool WithinTolerance(std::int64_t A, std::int64_t B, double P, long double e) {
    constexpr std::int32_t kMaxProduct = 399 * 399;
    // Decided on whole products through the same limits the searches use, so a train is judged
    // here as it is there.
    const TDrivenRange range = DrivenRangeFor(A, P, e, 1, kMaxProduct);
    return !range.Empty() && B >= range.Low && B <= range.High;
}

TTrainSums SumsOf(const TPlanTrain& t) {
    return TrainSums(TGearTrain{t.n1, t.n3, t.n2, t.n4, t.Ratio});
}

std::string PlanLine(const TPlanTrain& t, double P) {
    return ResultLine(TGearTrain{t.n1, t.n3, t.n2, t.n4, t.Ratio}, P);
}

bool PlanBefore(const TPlanTrain& a, const TPlanTrain& b, double P) {
    if (a.Error != b.Error) return a.Error < b.Error;
    // Equal errors are rare: only then are the lines made.
    return PlanLine(a, P) < PlanLine(b, P);
}

void SortPlan(std::vector<TPlanTrain>& trains, double P) {
    std::sort(trains.begin(), trains.end(),
              [](const TPlanTrain& a, const TPlanTrain& b) { return a.Error < b.Error; });
    // Trains of one ratio share their error: each such run by its lines.
    for (auto from = trains.begin(); from != trains.end();) {
        auto to = from + 1;
        while (to != trains.end() && to->Error == from->Error) ++to;
        if (to - from > 1) {
            // Each line is made once per train here, where calling PlanBefore from the sort would
            // make two for every comparison of equal errors.
            std::vector<std::pair<std::string, TPlanTrain>> run;
            for (auto t = from; t != to; ++t) run.emplace_back(PlanLine(*t, P), *t);
            std::sort(run.begin(), run.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t k = 0; k < run.size(); ++k) from[std::ptrdiff_t(k)] = run[k].second;
        }
        from = to;
    }
}
