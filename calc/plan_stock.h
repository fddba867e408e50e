// The gears a plan draws from: each tooth number of the dictionary once,
// with the quantity held, less what the index train has taken.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "common/gear_table.h"

struct TPlanStock {
    static constexpr std::int32_t kMaxTooth = TGearTable::kMaxTooth;

    // Held[t] for tooth numbers 1..399; 0 (or less) leaves t unusable.
    std::array<std::int32_t, kMaxTooth + 1> Held{};
    // The smallest and largest tooth number of the dictionary, whatever
    // their quantity; 0 when it has no entry.
    std::int32_t Smallest = 0, Largest = 0;

    std::int32_t HeldOf(std::int32_t t) const {
        return t >= 1 && t <= kMaxTooth ? Held[std::size_t(t)] : 0;
    }
    // The usable tooth numbers, rising.
    std::vector<std::int32_t> Gears() const;
};

// The dictionary's accepted entries; a tooth number listed twice counts once,
// with the quantity of its later line (as the table holds it).
TPlanStock MakePlanStock(const TGearTable& gears);

// One gear off the quantity per mention. Returns the mentions that found no
// gear left to take (in the order given).
std::vector<std::int32_t> ReserveGears(TPlanStock& stock, std::span<const std::int32_t> teeth);

// Each tooth number of the train held at least as often as it occurs in it.
bool Suffices(const TPlanStock& stock, std::int32_t n1, std::int32_t n3, std::int32_t n2,
              std::int32_t n4);

// How many gears of t the train uses.
inline std::int32_t Uses(std::int32_t t, std::int32_t n1, std::int32_t n3, std::int32_t n2,
                         std::int32_t n4) {
    return std::int32_t(n1 == t) + std::int32_t(n3 == t) + std::int32_t(n2 == t) +
           std::int32_t(n4 == t);
}
