// The gear to add: for each tooth number of a range, one more gear of it,
// and the trains within the tolerance that this gear alone makes possible.
#pragma once

#include <cstdint>
#include <vector>

#include "calc/plan_search.h"
#include "calc/plan_stock.h"
#include "calc/plan_train.h"

struct TExtraGear {
    std::int32_t Teeth = 0;
    std::int64_t Trains = 0;  // trains added
    TPlanTrain Best;          // the first of them in the order of a plan
};

// The tooth numbers from `from` to `to` that add at least one train, by
// their best train's error, then by tooth number.
std::vector<TExtraGear> ExtraGears(const TPlanStock& stock, const TPlanQuery& query,
                                   std::int32_t from, std::int32_t to);
