/*
 * Builds the pair table in two identical walks over the usable gears: the first counts pairs per
 * product, the second drops each pair into its slot. Between them, one pass over the products lays
 * out the group starts and the lookup table that lets LowerBound answer without searching.
 */
#include "calc/plan_pairs.h"

#include <algorithm>

TPairIndex::TPairIndex(const TPlanStock& stock) {
    constexpr std::int32_t kMaxProduct = TPlanStock::kMaxTooth * TPlanStock::kMaxTooth;
    const std::vector<std::int32_t> gears = stock.Gears();
    // A counting sort by product keeps the pairs of one product with a rising.
    std::vector<std::uint32_t> count(std::size_t(kMaxProduct) + 2, 0);
    auto each = [&](auto fn) {
        for (std::size_t i = 0; i < gears.size(); ++i) {
            const std::int32_t a = gears[i];
            if (stock.HeldOf(a) >= 2) fn(a, a);
            for (std::size_t j = i + 1; j < gears.size(); ++j) fn(a, gears[j]);
        }
    };
    each([&](std::int32_t a, std::int32_t b) { ++count[std::size_t(a) * std::size_t(b)]; });
    std::uint32_t total = 0;
    firstAtLeast_.assign(std::size_t(kMaxProduct) + 2, 0);
    for (std::int32_t B = 1; B <= kMaxProduct; ++B) {
        // Recorded before B itself is added, so a product that exists finds its own index and a
        // gap finds the next one up.
        firstAtLeast_[std::size_t(B)] = std::uint32_t(products_.size());
        const std::uint32_t n = count[std::size_t(B)];
        if (n == 0) continue;
        products_.push_back(B);
        start_.push_back(total);
        count[std::size_t(B)] = total;  // from here on: where the next pair goes
        total += n;
    }
    // The closing entry gives the last group its end, which PairsAt reads at k + 1.
    start_.push_back(total);
    firstAtLeast_[std::size_t(kMaxProduct) + 1] = std::uint32_t(products_.size());
    pairs_.resize(total);
    each([&](std::int32_t a, std::int32_t b) {
        pairs_[count[std::size_t(a) * std::size_t(b)]++] =
            TGearPair{std::int16_t(a), std::int16_t(b)};
    });
}

std::size_t TPairIndex::LowerBound(std::int64_t B) const {
    const auto last = static_cast<std::int64_t>(firstAtLeast_.size()) - 1;
    return firstAtLeast_[std::size_t(std::clamp<std::int64_t>(B, 0, last))];
}
