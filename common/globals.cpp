// The working state of the program: one instance of each record, living as
// long as the application.
#include "common/gear_table.h"
#include "common/machine_settings.h"
#include "common/search_progress.h"
#include "common/selection_line.h"
#include "common/status_phase.h"
#include "common/work_files.h"

TWorkFiles WorkFiles;
TMachineSettings MachineSettings;
TGearTable GearTable;
TSearchProgress SearchProgress;
TStatusPhase StatusPhase = spIdle;
std::string SelectionLine;
