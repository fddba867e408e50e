#include "results/line_collection.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "common/number_reading.h"
#include "common/real48.h"
#include "common/status_phase.h"
#include "platform/text_file.h"

namespace {

constexpr std::size_t kSettingsColumns = 36;
constexpr std::size_t kErrorFrom = 42, kErrorWidth = 13;  // characters 43-55

// The first n characters, or the whole text when it is shorter.
std::string_view Head(std::string_view s, std::size_t n) {
    return s.substr(0, std::min(n, s.size()));
}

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

    // All lines first, into one buffer, then one sort and one pass for
    // repeats: a million ordered inserts would take minutes. Only the
    // distinct lines become strings of their own.
    std::string text;
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // offset and length in `text`
    TTextFile f(files.ListFile);
    f.Reset();
    bool readable = f.IOResult() == ioOK;
    while (readable && !f.Eof()) {
        const std::string line = f.ReadLn();
        readable = f.IOResult() == ioOK;
        if (readable && (mode != lmSuitable || IsSuitableLine(line, settings))) {
            spans.emplace_back(text.size(), line.size());
            text += line;
        }
    }
    f.Close();
    f.IOResult();
    if (!readable) spans.clear();

    std::vector<std::string_view> lines;
    lines.reserve(spans.size());
    for (const auto& [at, n] : spans) lines.emplace_back(text.data() + at, n);
    spans = {};
    // Equal lines are the same bytes, so an unstable sort loses nothing.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    std::vector<std::unique_ptr<std::string>> items;
    items.reserve(lines.size());
    for (const std::string_view line : lines) items.push_back(std::make_unique<std::string>(line));
    items_ = std::move(items);  // already in order and distinct: no second sort

    SetPhase(spIdle, updateStatus);
}
