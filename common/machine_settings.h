// The gear to be cut, the machine, the permitted error and the target ratio.
#pragma once

#include <cstdint>
#include <string>

#include "common/real48.h"

struct TMachineSettings {
    double Module = 2.5;
    double Starts = 1;
    double MachineParam = 7.95775;
    double Degrees = 9;
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;
    double AngleDeg = 0;  // derived by ComputeRatio
    double Ratio = 0;     // derived by ComputeRatio: the target ratio P
    Real48 Tolerance = Real48(5E-7L);
    std::string HeaderLine;  // line 2 of the settings file as last read
};
