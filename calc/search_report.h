// The lines of the search report "temp.txt" and of the results file
// "davuz.res" (without line ends).
#pragma once

#include <cstdint>
#include <string>

#include "common/machine_settings.h"

// One accepted train: driving gears n1, n3, driven gears n2, n4 and its
// ratio n1 * n3 / n2 / n4 as stored.
struct TGearTrain {
    std::int32_t n1 = 0, n3 = 0, n2 = 0, n4 = 0;
    double Ratio = 0;
};

// The smaller of the two differences of sums and the two sums it goes with;
// ties take the second form (n1 + n4 against n3 + n2).
struct TTrainSums {
    std::int32_t Difference = 0, Sum1 = 0, Sum2 = 0;
};
TTrainSums TrainSums(const TGearTrain& train);

// Line 1: module, angle, target ratio and tolerance.
std::string ReportSettingsLine(const TMachineSettings& settings);
// Line 2: the sine of the helix angle.
std::string ReportSineLine(const TMachineSettings& settings);
std::string ReportColumnHeader();
// The smaller difference of sums, the error against P, the four gears, the
// ratio and the two sums, in fixed columns (62 characters while the error is
// below 10 and the ratio below 100).
std::string ResultLine(const TGearTrain& train, double P);
// The same bytes appended to `to`, each field written in place rather than
// as a string of its own: what the search writes its lines with.
void AppendResultLine(std::string& to, const TGearTrain& train, double P);
std::string ReportTrailer(std::int32_t found);
