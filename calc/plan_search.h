// The planning searches: every train within the tolerance, without a limit
// on their number, and the trains nearest to the target ratio whatever the
// tolerance. Trains have n1 >= n3 and n2 <= n4 and obey the quantity rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "calc/plan_stock.h"
#include "calc/plan_train.h"

struct TPlanQuery {
    double P = 0;           // target ratio
    long double e = 0;      // tolerance
    bool FitsOnly = false;  // only trains that mount, in the arrangement that does
    std::int32_t FitMargin = 15;
};

// The train as the plan shows it: itself, or with FitsOnly the arrangement
// that mounts (nothing when none does).
std::optional<TPlanTrain> ShownTrain(const TPlanTrain& train, const TPlanQuery& query);

// Beyond this many trains a tolerance answers nothing a setter can read, and
// holding them would take the machine's memory: the answer is refused.
constexpr std::size_t kMaxAllTrains = 1'000'000;

// Every train within the tolerance, in the order of a plan; nothing when
// there are more than limit of them.
std::optional<std::vector<TPlanTrain>> AllWithinTolerance(const TPlanStock& stock,
                                                          const TPlanQuery& query,
                                                          std::size_t limit = kMaxAllTrains);

// The n trains of smallest error (fewer when the stock makes fewer), in the
// order of a plan. The tolerance plays no part.
std::vector<TPlanTrain> NearestTrains(const TPlanStock& stock, const TPlanQuery& query,
                                      std::size_t n);
