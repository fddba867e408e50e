// Every pair of usable gears a <= b (a == b only when held twice), grouped
// by the product a * b, products rising: the driving and the driven pairs of
// a plan are drawn from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "calc/plan_stock.h"

struct TGearPair {
    std::int16_t a = 0, b = 0;  // a <= b
};

class TPairIndex {
public:
    explicit TPairIndex(const TPlanStock& stock);

    std::size_t Size() const { return products_.size(); }
    std::int32_t Product(std::size_t k) const { return products_[k]; }
    std::span<const TGearPair> PairsAt(std::size_t k) const {
        return {pairs_.data() + start_[k], pairs_.data() + start_[k + 1]};
    }
    // The index of the first product not below B (Size() when none).
    std::size_t LowerBound(std::int64_t B) const;

private:
    std::vector<std::int32_t> products_;
    std::vector<std::uint32_t> start_;  // pairs of product k: start_[k] .. start_[k + 1]
    std::vector<TGearPair> pairs_;
    std::vector<std::uint32_t> firstAtLeast_;  // LowerBound of each B from 0 to the largest + 1
};
