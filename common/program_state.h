// The program's working state: the machine, its files, its settings and
// gears, the search's figures, the phase the status line shows and the
// line last chosen. The application owns one and hands its records by
// reference to what reads or writes them.
#pragma once

#include <string>

#include "common/gear_table.h"
#include "common/machine_id.h"
#include "common/machine_settings.h"
#include "common/search_progress.h"
#include "common/status_phase.h"
#include "common/work_files.h"

struct TProgramState {
    TWorkFiles WorkFiles;
    TMachineSettings MachineSettings;
    TGearTable GearTable;
    TSearchProgress SearchProgress;
    TStatusPhase StatusPhase = spIdle;
    // The line last chosen in any selection window, in the archive-line
    // layout.
    std::string SelectionLine;
    // The current machine, as start-up or the choice of another archive
    // left it.
    TMachineId MachineId;
};
