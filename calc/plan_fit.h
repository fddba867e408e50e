// Whether a train mounts on the quadrant: the two gear pairs must clear the
// other shaft by a margin of k teeth.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "calc/plan_train.h"

struct TFit {
    std::int32_t Fit1 = 0, Fit2 = 0;
    bool Fits() const { return Fit1 >= 0 && Fit2 >= 0; }
};

// fit_1 = n1 + n2 - (n3 + k), fit_2 = n3 + n4 - (n2 + k).
TFit FitOf(const TPlanTrain& train, std::int32_t margin);

// The four arrangements of the same ratio: as given, n1 with n3 swapped,
// n2 with n4 swapped, both swapped.
std::array<TPlanTrain, 4> Arrangements(const TPlanTrain& train);

// The arrangement that mounts with the largest smaller margin (the first of
// equals), or nothing when none mounts.
std::optional<TPlanTrain> MountingArrangement(const TPlanTrain& train, std::int32_t margin);
