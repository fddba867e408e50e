// Gear tables and settings for the search tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/extended.h"
#include "common/gear_table.h"
#include "common/machine_settings.h"

namespace search_test {

struct TLine {
    int Tooth;
    int Held;
};

// The table as the dictionary loader leaves it after reading these lines:
// tooth numbers 1 to 399 accepted in order, the others skipped; with none
// accepted, Count 1 and Teeth[1] the last tooth number read.
inline TGearTable MakeGears(const std::vector<TLine>& lines) {
    TGearTable g;
    g.Teeth.assign(std::max<std::size_t>(201, lines.size() + 2), 0);
    int count = 0;
    for (const TLine& l : lines) {
        g.Teeth[std::size_t(count + 1)] = l.Tooth;
        if (l.Tooth < 1 || l.Tooth > TGearTable::kMaxTooth) continue;
        ++count;
        g.Quantity[std::size_t(l.Tooth)] = std::int16_t(l.Held);
        g.Entries.emplace_back(std::to_string(l.Tooth));
    }
    g.Count = std::max(count, 1);
    g.Smallest = g.Teeth[1];
    g.Largest = g.Teeth[std::size_t(g.Count)];
    g.SmallestSq = g.Smallest * g.Smallest;
    g.LargestSq = g.Largest * g.Largest;
    return g;
}

// Each tooth number held once, or as often as given.
inline std::vector<TLine> Once(std::initializer_list<int> teeth) {
    std::vector<TLine> v;
    for (int t : teeth) v.push_back({t, 1});
    return v;
}

inline TMachineSettings MakeSettings(double module, double degrees, int minutes, int seconds, double param,
                                     double starts, long double tolerance) {
    TMachineSettings s;
    s.Module = module;
    s.Degrees = degrees;
    s.Minutes = minutes;
    s.Seconds = seconds;
    s.MachineParam = param;
    s.Starts = starts;
    s.Tolerance = Real48(tolerance);
    return s;
}

// Settings that hold exactly this target ratio (the angle fields stay at 0).
inline TMachineSettings WithRatio(double P, long double tolerance) {
    TMachineSettings s;
    s.Degrees = 0;
    s.AngleDeg = 0;
    s.Ratio = P;
    s.Tolerance = Real48(tolerance);
    return s;
}

}  // namespace search_test
