#include "results/line_collection.h"

#include <algorithm>
#include <cstring>

#include "common/number_reading.h"
#include "common/real48.h"
#include "common/status_phase.h"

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

void SetPhase(TStatusPhase phase, const TPhaseShow& showPhase) {
    if (showPhase) showPhase(phase);
}

// The lines of `text` up to its first Ctrl+Z, as ReadLn reads them: a line
// ends at CR LF, LF or CR, keeps at most 255 bytes, and the text's last
// line counts only when it holds a byte; `keep` chooses among them.
template <class Keep>
std::vector<TSortItem> ScanLines(std::string_view text, Keep keep) {
    const char* const begin = text.data();
    const char* end = begin + text.size();
    if (const void* mark = std::memchr(begin, TTextFile::kEofMark, text.size()))
        end = static_cast<const char*>(mark);
    std::vector<TSortItem> items;
    // Room for lines of 40 bytes on average: an archive's lines take half
    // of it and never move as the list grows (pages left unused are never
    // touched, so they cost no memory).
    items.reserve(std::size_t(end - begin) / 40 + 16);
    const char* p = begin;
    const char* lf = nullptr;  // the next LF at or after p, or end
    while (p < end) {
        if (lf < p) {
            lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
            if (!lf) lf = end;
        }
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', std::size_t(lf - p)));
        const char* stop = cr ? cr : lf;
        const std::size_t length =
            std::min<std::size_t>(std::size_t(stop - p), TTextFile::kMaxLine);
        const TLineSpan line{std::uint64_t(p - begin), length};
        if (keep(std::string_view(p, length))) items.push_back({LineKey(text, line, 0), line});
        if (stop == end) break;
        p = stop + 1;
        if (*stop == '\r' && p < end && *p == '\n') ++p;
    }
    return items;
}

}  // namespace

bool IsSuitableLine(std::string_view line, const TMachineSettings& settings) {
    if (Head(line, kSettingsColumns) != Head(settings.HeaderLine, kSettingsColumns)) return false;
    // Rounded to the tolerance's own type, so that an error printed equal to
    // the tolerance compares equal to it; not a number reads as 0.
    const long double error = ValReal(Slice(line, kErrorFrom, kErrorWidth)).value_or(0.0L);
    return Real48(error).Value() <= settings.Tolerance.Value();
}

TLineCollection::TLineCollection(ListMode mode, const TPhaseShow& showPhase,
                                 const TWorkFiles& files, const TMachineSettings& settings,
                                 TReadCall readCall) {
    SetPhase(spDiskRead, showPhase);
    if (ReadWholeFile(files.ListFile, Text, readCall) == ioOK) {
        std::vector<TSortItem> items =
            mode == lmSuitable
                ? ScanLines(Text.View(),
                            [&](std::string_view line) { return IsSuitableLine(line, settings); })
                : ScanLines(Text.View(), [](std::string_view) { return true; });
        Lines = SortDistinct(Text.View(), items);
    }
    KeepOnlyListed();
    SetPhase(spIdle, showPhase);
}

// A list of a few lines out of a large file keeps only their bytes.
void TLineCollection::KeepOnlyListed() {
    std::size_t listed = 0;
    for (const TLineSpan s : Lines) listed += s.Length;
    if (listed >= Text.Size() / 2) return;
    TByteBlock kept(listed);
    for (TLineSpan& s : Lines) {
        const std::size_t at = kept.Size();
        kept.Append(Text.View().substr(s.At, s.Length));
        s.At = at;
    }
    Text = std::move(kept);
}
