// The gear-train search written out loop by loop, exactly as the search is
// described step by step: slow, plain, and the yardstick for the fast engine.
#pragma once

#include "calc/search_engine.h"

// Same inputs and outputs as SearchGearTrains; reports a Train after every
// exact divisor, accepted or not.
void ReferenceSearch(const TMachineSettings& settings, const TGearTable& gears, TSearchProgress& progress,
                     const TProgressSink& sink, TSearchFiles& out);
