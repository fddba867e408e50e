// The whole search as the calculate commands run it: status line, signals,
// the dictionary reloaded, both files written, then the results or a message.
#pragma once

#include <string>

#include "common/program_host.h"
#include "common/program_state.h"

// Over the state's MachineSettings, GearTable (reloaded quietly from
// WorkFiles.DictionaryFile), SearchProgress and WorkFiles (ListFile is
// "davuz.res" while the results open, and restored after).
void RunSearch(TProgramState& state, TProgramHost& host);

// The message of a search that accepted no train: two centred lines.
std::string NothingFoundText();
