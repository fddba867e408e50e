#include "tv/editor_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tv/editor_dialog_hook.h"

namespace fs = std::filesystem;

namespace {
TFileIoResult Failure(int dialog, int err) { return {false, dialog, std::strerror(err)}; }

// Where the text really goes: a link's target, so that the link stays.
std::string Target(const std::string& name) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(name, ec))) {
        const fs::path t = fs::weakly_canonical(name, ec);
        if (!ec) return t.string();
    }
    return name;
}

void KeepBackup(const std::string& target) {
    const std::string bak = BackupName(target);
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
        return {false, edReadError, err == EISDIR ? std::strerror(err) : "Not a regular file"};
    }
    text.reserve(std::size_t(st.st_size));
    std::vector<char> chunk(1 << 16);
    while (true) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            text.clear();
            return Failure(edReadError, err);
        }
        text.append(chunk.data(), std::size_t(n));
    }
    ::close(fd);
    return {};
}

std::string BackupName(const std::string& name) {
    fs::path p(name);
    p.replace_extension(".bak");
    return p.string();
}

TFileIoResult WriteFileSafely(const std::string& name, std::string_view text, bool backup) {
    const std::string target = Target(name);
    const fs::path path(target);
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // A file the user may not write stays as it is, although the directory
    // would let a new one take its name.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
        return Failure(edCreateError, errno);
    std::string tmp =
        (dir / std::string(".").append(path.filename().string()).append(".XXXXXX")).string();
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return Failure(edCreateError, errno);

    // The new file gets the old one's permissions, or the usual ones.
    struct stat st {};
    mode_t mode;
    if (::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);

    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return Failure(edWriteError, err);
    };
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        done += std::size_t(n);
    }
    if (::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return Failure(edWriteError, err);
    }
    if (backup) KeepBackup(target);
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return Failure(edWriteError, err);
    }
    // The new name on the disk too, not only the new bytes.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}
