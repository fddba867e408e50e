// The planning modes of hobgears-search, from the options to the answer on
// the standard output (and the card of --svg).
#pragma once

#include <string>

#include "app/plan_options.h"

// The dictionary the options name: --machine's, the one given, or davuz.dat.
std::string PlanDictionaryName(const TPlanOptions& options);

// Runs a planning mode over the dictionary (already found readable) and the
// settings file. Returns the exit status: 0, or 3 when an output was not
// written in full.
int RunPlanTool(const TPlanOptions& options, const std::string& dictionary);
