// One train of a plan: four tooth numbers, the ratio as the search computes
// it and the error against the target ratio.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/search_report.h"

struct TPlanTrain {
    std::int32_t n1 = 0, n3 = 0, n2 = 0, n4 = 0;
    double Ratio = 0;       // n1 * n3 / n2 / n4, stored as a double
    long double Error = 0;  // |Ratio - P|
};

// The ratio and the error as the search has them.
TPlanTrain MakePlanTrain(std::int32_t n1, std::int32_t n3, std::int32_t n2, std::int32_t n4,
                         double P);

// Whether the driven product B lies within the search's limits for the
// driving product A (its 0.999999 slack on the lower limit included).
bool WithinTolerance(std::int64_t A, std::int64_t B, double P, long double e);

// The smaller difference of sums and the two sums, as the result line has them.
TTrainSums SumsOf(const TPlanTrain& train);

// The train's line in the layout of the results file.
std::string PlanLine(const TPlanTrain& train, double P);

// The order of a plan: error rising, then the bytes of the result line.
bool PlanBefore(const TPlanTrain& a, const TPlanTrain& b, double P);
// Puts trains in that order, making lines only for equal errors.
void SortPlan(std::vector<TPlanTrain>& trains, double P);
