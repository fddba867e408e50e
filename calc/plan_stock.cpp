/*
 * Keeps the quantities per tooth number that the planning code draws on. MakePlanStock fills them
 * from the table, ReserveGears then lowers them in place, and Gears and Suffices see what is left.
 */
#include "calc/plan_stock.h"

#include <algorithm>

std::vector<std::int32_t> TPlanStock::Gears() const {
    std::vector<std::int32_t> gears;
    for (std::int32_t t = 1; t <= kMaxTooth; ++t)
        if (Held[std::size_t(t)] >= 1) gears.push_back(t);
    return gears;
}

TPlanStock MakePlanStock(const TGearTable& gears) {
    TPlanStock stock;
    // Without an accepted entry Teeth[1] holds whatever was read last.
    if (gears.Entries.empty()) return stock;
    const auto slots = static_cast<std::int32_t>(gears.Teeth.size()) - 1;
    const std::int32_t count = std::min(gears.Count, slots);
    for (std::int32_t k = 1; k <= count; ++k) {
        const std::int32_t t = gears.Teeth[std::size_t(k)];
        if (t < 1 || t > TPlanStock::kMaxTooth) continue;
        // Assigned, not added, so a repeated tooth number does not double its quantity.
        stock.Held[std::size_t(t)] = gears.Quantity[std::size_t(t)];
        stock.Smallest = stock.Smallest == 0 ? t : std::min(stock.Smallest, t);
        stock.Largest = std::max(stock.Largest, t);
    }
    return stock;
}

std::vector<std::int32_t> ReserveGears(TPlanStock& stock, std::span<const std::int32_t> teeth) {
    std::vector<std::int32_t> short_;
    // Mentions are served one by one: with a single 40 held, the list 40, 40 takes the first and
    // returns the second.
    for (const std::int32_t t : teeth) {
        if (stock.HeldOf(t) >= 1)
            --stock.Held[std::size_t(t)];
        else
            short_.push_back(t);
    }
    return short_;
}

bool Suffices(const TPlanStock& stock, std::int32_t n1, std::int32_t n3, std::int32_t n2,
              std::int32_t n4) {
    for (const std::int32_t t : {n1, n3, n2, n4})
        if (stock.HeldOf(t) < Uses(t, n1, n3, n2, n4)) return false;
    return true;
}
