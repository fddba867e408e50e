/*
 * Looks at the batch tool's input files and puts what it finds on the standard error. ReadProblem
 * decides whether the dictionary can be used at all and has to come first; the warnings only
 * inform, and return nothing that could stop a run. Text from a file or a name from the user is
 * made showable before it is printed, so control bytes in it do not reach the terminal as they
 * are.
 */
#include "app/search_tool_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/shown_text.h"
#include "calc/dictionary_notes.h"
#include "common/work_files.h"
#include "platform/text_file.h"

namespace {

// Does not follow links, so a link to a missing file counts as existing. So does a name whose
// status cannot be learned, for only a clear "not found" gives false.
bool Exists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::symlink_status(name, ec).type() !=
           std::filesystem::file_type::not_found;
}

// Follows links. A missing name or a failed status gives false, which leaves it to the open in
// ReadProblem to find the system's reason.
bool IsNotRegular(const std::string& name) {
    std::error_code ec;
    const auto status = std::filesystem::status(name, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

std::string ReadAll(const std::string& name) {
    std::string bytes;
    // Without O_NONBLOCK, opening a pipe that has no writer would wait, perhaps for ever.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return bytes;
    char buf[65536];
    // Ends at the end of the file or at a read error alike; what was read up to then is returned.
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) bytes.append(buf, std::size_t(n));
    ::close(fd);
    return bytes;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// Asks in order for the kind of file, the open and a first read, and the first that fails gives
// the reason.
std::string ReadProblem(const std::string& name) {
    if (IsNotRegular(name)) {
        std::error_code ec;
        return std::filesystem::is_directory(name, ec)
                   ? "a directory"
                   : "not a regular file: a pipe or a device is not read";
    }
    // The system's own reason, where the open fails.
    if (const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); fd < 0)
        return name.empty() ? std::strerror(ENOENT) : std::strerror(errno);
    else
        ::close(fd);
    // A file can open and still fail to read, so it is also asked for its end through the text
    // reader. Any failure there is reported as an input/output error.
    const int rc = ReadTextFile(name, [](TTextFile& file) { file.Eof(); });
    return rc == ioOK ? std::string() : std::strerror(EIO);
}

void WarnAboutSettings(TSettingsRead outcome) {
    const char* what = nullptr;
    switch (outcome) {
        case TSettingsRead::Clean: return;
        case TSettingsRead::NotOpened:
            // Having no settings file is normal and passes in silence; one that is there but does
            // not open is worth a warning.
            if (!Exists(TWorkFiles::SettingsFileName)) return;
            what = "cannot be read; the default settings are used";
            break;
        case TSettingsRead::TooFewValues:
            what = "has fewer than eight values on its first line; the values as read are used";
            break;
        case TSettingsRead::NotANumber:
            what = "holds a value that is not a number; it and the values after it read as 0";
            break;
    }
    std::fprintf(stderr, "hobgears-search: warning: the settings file \"%s\" %s\n",
                 TWorkFiles::SettingsFileName, what);
}

void WarnAboutReserve(const std::vector<std::int32_t>& short_) {
    // One line for each mention, so a number that came up short twice is named twice.
    for (const std::int32_t t : short_)
        std::fprintf(stderr, "hobgears-search: warning: --reserve: no gear of %d left to take\n",
                     int(t));
}

void WarnAboutDictionary(const std::string& name) {
    using K = TDictionaryNote::TKind;
    const std::string shown = ShownName(name);
    // A few of each kind tell the setter what to mend; millions of lines
    // would only bury the answer (and cost more than the search).
    constexpr std::size_t kShownPerKind = 10;
    // The limit holds for each kind apart, so many skipped lines cannot crowd out a single note of
    // another kind.
    const TDictionaryNotes notes = DictionaryNotes(ReadAll(name), kShownPerKind);
    for (const TDictionaryNote& n : notes.Notes) {
        std::string what;
        const std::string teeth = std::to_string(n.Teeth);
        // The meaning of n.Value changes with the kind: a line number for QuantityBelow and
        // Repeated, the tooth number before this one for OutOfOrder, the quantity for NotHeld.
        switch (n.Kind) {
            case K::EndsReading:
                what =
                    "the quantity is not a whole number: the reading ends here, and no "
                    "later line is read";
                break;
            case K::NotAToothNumber:
                what = "not a tooth number from 1 to 399: the line is skipped";
                break;
            case K::QuantityBelow:
                what = "the line holds no quantity for " + teeth + ": it is taken from line " +
                       std::to_string(n.Value) + ", and the rest of that line is skipped";
                break;
            case K::OutOfOrder:
                what = teeth + " after " + std::to_string(n.Value) +
                       ": out of ascending order; the search takes the first entry as its "
                       "smallest gear and the last as its largest";
                break;
            case K::Repeated:
                what = teeth + " is listed on line " + std::to_string(n.Value) +
                       " already: the later quantity holds, and the search meets it twice";
                break;
            case K::NotHeld:
                what = teeth + " is held " + std::to_string(n.Value) + " times: no train uses it";
                break;
        }
        // The line's text is always shown as CP866, while the file name is first tried as UTF-8.
        std::fprintf(stderr, "hobgears-search: %s, line %d: %s: %s\n", shown.c_str(), n.Line,
                     Quoted(ShownCp866(n.Text)).c_str(), what.c_str());
    }
    std::int64_t unlisted = 0;
    // The kinds are added into one count: 12 unlisted of one and 3 of another give "15 more
    // lines".
    for (const std::int64_t n : notes.Unlisted) unlisted += n;
    if (unlisted > 0)
        std::fprintf(stderr, "hobgears-search: %s: %lld more lines like those above\n",
                     shown.c_str(), static_cast<long long>(unlisted));
}
