// The train on the machine against the settings: its error, whether the
// stock holds it, the helix angle it cuts, the helix deviation over the face
// width against the gear's tolerance, and whether it mounts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "calc/plan_fit.h"
#include "calc/plan_stock.h"
#include "calc/plan_train.h"
#include "common/machine_settings.h"

struct TCheckQuery {
    std::int32_t n1 = 0, n3 = 0, n2 = 0, n4 = 0;
    double FaceWidth = 0;  // mm
    std::int32_t FitMargin = 15;
    std::optional<std::int32_t> Grade, Teeth;  // for the tolerance: both or neither
};

struct TShortGear {
    std::int32_t Teeth = 0, Needed = 0, Held = 0;
};

struct TArrangementFit {
    TPlanTrain Train;
    TFit Fit;
};

struct TCheckResult {
    TPlanTrain Train;  // as given
    double Target = 0;
    bool WithinTolerance = false;
    std::vector<TShortGear> Missing;  // tooth numbers held fewer times than used, rising
    double AngleDeg = 0;
    // The helix angle the train cuts and its difference from the gear's;
    // NaN when the train's ratio leads to no angle (a sine above 1).
    double AngleCutDeg = 0, DeltaBetaArcsec = 0;
    double FaceWidth = 0;
    double HelixDeviationUm = 0;  // b * |tan b' - tan b|, NaN with the angle
    std::int32_t FitMargin = 0;
    TFit Fit;  // of the train as given
    std::array<TArrangementFit, 4> Arrangements{};
    std::optional<double> HelixToleranceUm, ToleranceUsedPercent;

    bool Held() const { return Missing.empty(); }
};

TCheckResult CheckTrain(const TMachineSettings& settings, const TPlanStock& stock,
                        const TCheckQuery& query);

// The helix slope tolerance f_Hbeta of ISO 1328-1:2013 in micrometres,
// unrounded: (0.05 sqrt(d) + 0.35 sqrt(b) + 4) * sqrt(2)^(grade - 5), with the
// reference diameter d and the face width b in millimetres.
double HelixSlopeTolerance(std::int32_t grade, double d, double b);
