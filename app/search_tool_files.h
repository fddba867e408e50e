// The batch tool's look at its input files before it reads them, and what
// it says about them on the standard error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/settings.h"

// Why the dictionary cannot be read, or an empty text when it can. Only a
// regular file will do: the search reads it by name again, and from a pipe
// that second read would find nothing.
std::string ReadProblem(const std::string& name);

// A damaged settings file would otherwise pass for settings without a train.
void WarnAboutSettings(TSettingsRead outcome);

// The reserved gears that were not there to take.
void WarnAboutReserve(const std::vector<std::int32_t>& short_);

// The notes on the dictionary file, one line each.
void WarnAboutDictionary(const std::string& name);
