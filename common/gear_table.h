// The change gears of the current machine, as loaded from its dictionary.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One accepted dictionary line: the tooth number as decimal text.
struct TGearItem {
    explicit TGearItem(std::string text) : ToothText(std::move(text)) {}
    std::string ToothText;
};

struct TGearTable {
    static constexpr int kMaxTooth = 399;

    std::int32_t Count = 0;
    // Teeth[1..Count]: accepted tooth numbers in file order (Teeth[0] unused).
    std::vector<std::int32_t> Teeth = std::vector<std::int32_t>(201, 0);
    // Quantity[n] for tooth numbers 1..399 (Quantity[0] unused).
    std::array<std::int16_t, kMaxTooth + 1> Quantity{};
    std::int32_t Smallest = 0;
    std::int32_t Largest = 0;
    std::int32_t SmallestSq = 0;
    std::int32_t LargestSq = 0;
    // The accepted lines in file order.
    std::vector<TGearItem> Entries;
};
