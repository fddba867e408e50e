// The sorted, distinct lines that one selection window lists.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/list_mode.h"
#include "common/machine_settings.h"
#include "common/status_phase.h"
#include "common/work_files.h"
#include "platform/text_file.h"
#include "results/line_sort.h"

// Whether an archive line suits the settings: its first 36 characters equal
// the header line's first 36, and the error in its characters 43-55, read as
// a real and rounded to the tolerance's own type, is within the tolerance.
bool IsSuitableLine(std::string_view line, const TMachineSettings& settings);

// Told each phase of a long operation, for the status line.
using TPhaseShow = std::function<void(TStatusPhase)>;

// The lines are spans of one block, the file's bytes as read, rather than a
// string each: a list of a million lines is made and freed in one piece
// and takes little more memory than its file.
class TLineCollection {
public:
    // Loads files.ListFile for the mode: every line, or in lmSuitable only
    // the suitable ones; each distinct line once, in unsigned byte order, a
    // line that begins another before it. Lines end at CR LF, LF or CR, the
    // text at a Ctrl+Z; a line keeps its first 255 bytes. A missing or
    // unreadable file gives an empty list, and so does one that fails to
    // read partway. showPhase (when given) is told spDiskRead before the
    // reading and spIdle after it, so the status line can follow. readCall
    // reads the file (a test puts a failing read in its place).
    TLineCollection(ListMode mode, const TPhaseShow& showPhase, const TWorkFiles& files,
                    const TMachineSettings& settings, TReadCall readCall = ::read);

    std::size_t Count() const { return Lines.size(); }
    bool Empty() const { return Lines.empty(); }
    std::string_view At(std::size_t i) const {
        const TLineSpan s = Lines.at(i);
        return Text.View().substr(s.At, s.Length);
    }

private:
    void KeepOnlyListed();

    TByteBlock Text;
    std::vector<TLineSpan> Lines;  // in order, into Text
};
