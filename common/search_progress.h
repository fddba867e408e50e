// Figures of the running or last search, shown by the status-line hint.
#pragma once

#include <cstdint>

struct TSearchProgress {
    std::int16_t Percent = 0;
    std::int32_t Found = 0;
};

extern TSearchProgress SearchProgress;
