#include "results/line_collection.h"

#include <memory>
#include <vector>

#include "common/number_reading.h"
#include "common/real48.h"
#include "common/status_phase.h"
#include "platform/text_file.h"

namespace {

constexpr std::size_t kSettingsColumns = 36;
constexpr std::size_t kErrorFrom = 42, kErrorWidth = 13;  // characters 43-55

// The first n characters, or the whole text when it is shorter.
std::string_view Head(std::string_view s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }

std::string_view Slice(std::string_view s, std::size_t from, std::size_t n) {
    return from >= s.size() ? std::string_view() : s.substr(from, n);
}

void SetPhase(TStatusPhase phase, const std::function<void()>& updateStatus) {
    StatusPhase = phase;
    if (updateStatus) updateStatus();
}

}  // namespace

bool IsSuitableLine(std::string_view line, const TMachineSettings& settings) {
    if (Head(line, kSettingsColumns) != Head(settings.HeaderLine, kSettingsColumns)) return false;
    // Rounded to the tolerance's own type, so that an error printed equal to
    // the tolerance compares equal to it; not a number reads as 0.
    const long double error = ValReal(Slice(line, kErrorFrom, kErrorWidth)).value_or(0.0L);
    return Real48(error).Value() <= settings.Tolerance.Value();
}

TLineCollection::TLineCollection(ListMode mode, const std::function<void()>& updateStatus,
                                 const TWorkFiles& files, const TMachineSettings& settings)
    : TStringCollection(50, 50) {
    Duplicates = false;
    SetPhase(spDiskRead, updateStatus);

    // All lines first, then one sort: inserting a million lines in order one
    // by one would take minutes.
    std::vector<std::unique_ptr<std::string>> lines;
    TTextFile f(files.ListFile);
    f.Reset();
    bool readable = f.IOResult() == ioOK;
    while (readable && !f.Eof()) {
        std::string line = f.ReadLn();
        readable = f.IOResult() == ioOK;
        if (readable && (mode != lmSuitable || IsSuitableLine(line, settings)))
            lines.push_back(std::make_unique<std::string>(std::move(line)));
    }
    f.Close();
    f.IOResult();
    if (readable) InsertMany(std::move(lines));

    SetPhase(spIdle, updateStatus);
}
