// The sorted, distinct lines that one selection window lists.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/list_mode.h"
#include "common/machine_settings.h"
#include "common/work_files.h"
#include "tv/collection.h"

// Whether an archive line suits the settings: its first 36 characters equal
// the header line's first 36, and the error in its characters 43-55, read as
// a real and rounded to the tolerance's own type, is within the tolerance.
bool IsSuitableLine(std::string_view line, const TMachineSettings& settings = MachineSettings);

class TLineCollection : public TStringCollection {
public:
    // Loads files.ListFile for the mode: every line, or in lmSuitable only
    // the suitable ones; each distinct line once, in unsigned byte order. A
    // missing or unreadable file gives an empty list. StatusPhase is
    // spDiskRead while reading and spIdle afterwards; updateStatus (when
    // given) is called after each change so the status line can follow.
    explicit TLineCollection(ListMode mode, const std::function<void()>& updateStatus = {},
                             const TWorkFiles& files = WorkFiles,
                             const TMachineSettings& settings = MachineSettings);
};
