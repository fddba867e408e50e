/*
 * Reads a whole file into a string and replaces a file through a temporary one. Both ways report a
 * failure as the kind of dialog to show with the system's reason, so the editor can pass it on to
 * its hook. Saving runs in a fixed order: write the new text aside, keep the old file under its
 * backup name, then commit.
 */
#include "tv/editor/editor_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tv/editor/editor_dialog_hook.h"

namespace fs = std::filesystem;

namespace {
TFileIoResult Failure(int dialog, int err) { return {false, dialog, std::strerror(err), {}}; }

void KeepBackup(const std::string& target) {
    const std::string bak = BackupName(target);
    // A file that is itself named .bak gets no backup; the unlink below would otherwise remove the
    // very file being saved.
    if (bak == target) return;
    std::error_code ec;
    if (!fs::is_regular_file(target, ec)) return;
    ::unlink(bak.c_str());
    // A second name for the old file costs nothing; a copy where links fail.
    if (::link(target.c_str(), bak.c_str()) != 0)
        fs::copy_file(target, bak, fs::copy_options::overwrite_existing, ec);
}
}  // namespace

TFileIoResult ReadWholeFile(const std::string& name, std::string& text, bool& missing) {
    text.clear();
    missing = false;
    RemoveLeftoverTemporaries(name);
    // Not blocking: a pipe or a device under the name is refused at once.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            missing = true;
            return {};
        }
        return Failure(edReadError, errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return {false, edReadError, err == EISDIR ? std::strerror(err) : "Not a regular file", {}};
    }
    // The size is just a hint for the reservation. The loop reads until read returns 0, so a file
    // that grows meanwhile is still taken up to its end.
    text.reserve(std::size_t(st.st_size));
    std::vector<char> chunk(1 << 16);
    while (true) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Kept before close, which may change errno.
            const int err = errno;
            ::close(fd);
            text.clear();
            return Failure(edReadError, err);
        }
        text.append(chunk.data(), std::size_t(n));
    }
    ::close(fd);
    return {true, 0, {}, StampOf(name)};
}

std::string BackupName(const std::string& name) {
    fs::path p(name);
    // Only the last extension is replaced: "a.tar.gz" gives "a.tar.bak".
    p.replace_extension(".bak");
    return p.string();
}

TFileIoResult WriteFileSafely(const std::string& name, std::string_view text, bool backup,
                              TFileCalls& calls) {
    TFileReplacement r(name, calls);
    TWriteOutcome w = r.Write(text, true);
    if (w.Ok()) {
        // The backup waits until the new text is written in full, so a failed write leaves the
        // earlier backup alone. It must come before Commit, while the old content still stands
        // under the target name.
        if (backup) KeepBackup(r.Target());
        w = r.Commit();
    }
    if (!w.Ok())
        return Failure(w.Failed == TWriteStep::Create ? edCreateError : edWriteError, w.Error);
    return {true, 0, {}, r.Stamp()};
}
