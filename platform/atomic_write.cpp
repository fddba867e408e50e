#include "platform/atomic_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTag = ".hobgears-";
constexpr std::size_t kRandomPart = 6;  // mkstemp's XXXXXX

// Where the text really goes: a link's target, so that the link stays.
std::string ResolvedTarget(const std::string& name) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(name, ec))) {
        const fs::path t = fs::weakly_canonical(name, ec);
        if (!ec) return t.string();
    }
    return name;
}

std::string DirectoryOf(const std::string& target) {
    const fs::path p(target);
    return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

// ".NAME.hobgears-": what every temporary file of the target begins with.
std::string TemporaryPrefix(const std::string& target) {
    std::string prefix = ".";
    prefix += fs::path(target).filename().string();
    prefix += kTag;
    return prefix;
}

TFileStamp StampFrom(const struct stat& st) {
    TFileStamp s;
    s.Exists = true;
    s.Device = std::uint64_t(st.st_dev);
    s.Inode = std::uint64_t(st.st_ino);
    s.Size = std::int64_t(st.st_size);
    s.ModifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return s;
}

}  // namespace

int TFileCalls::MakeTemporary(std::string& pattern) {
    return ::mkostemp(pattern.data(), O_CLOEXEC);
}

ssize_t TFileCalls::Write(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}

int TFileCalls::Sync(int fd) { return ::fsync(fd); }

int TFileCalls::Close(int fd) { return ::close(fd); }

int TFileCalls::Rename(const std::string& from, const std::string& to) {
    // Exchanged where the system can: the old file then goes under the
    // temporary name, and its blocks are freed by the unlink that follows
    // rather than in the rename (ext4 also pushes the new file's blocks out
    // when a rename replaces a file). Plain rename where it cannot.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) return 0;
    return ::rename(from.c_str(), to.c_str());
}

int TFileCalls::SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int r = ::fsync(fd);
    ::close(fd);
    return r;
}

TFileCalls& SystemFileCalls() {
    static TFileCalls calls;
    return calls;
}

TFileStamp StampOf(const std::string& name) {
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) return {};
    return StampFrom(st);
}

TFileReplacement::TFileReplacement(const std::string& name, TFileCalls& calls)
    : calls_(calls), target_(ResolvedTarget(name)), dir_(DirectoryOf(target_)) {}

TFileReplacement::~TFileReplacement() {
    if (fd_ >= 0) calls_.Close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

TWriteOutcome TFileReplacement::Fail(TWriteStep step, int err) {
    if (fd_ >= 0) calls_.Close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    failed_ = {step, err};
    return failed_;
}

TWriteOutcome TFileReplacement::Write(std::string_view text, bool sync) {
    if (const TWriteOutcome begun = Begin(); !begun.Ok()) return begun;
    if (const TWriteOutcome put = Append(text); !put.Ok()) return put;
    return End(sync);
}

TWriteOutcome TFileReplacement::Begin() {
    if (fd_ >= 0 || !temp_.empty() || !failed_.Ok()) return Fail(TWriteStep::Create, EBUSY);
    // The new file gets the old one's permissions, or the usual ones. A file
    // the user may not write stays as it is, although the directory would
    // let a new one take its name; a directory, a pipe or a device is no
    // file to replace.
    struct stat old {};
    mode_t mode;
    if (::stat(target_.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode))
            return Fail(TWriteStep::Create, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
        if (::access(target_.c_str(), W_OK) != 0) return Fail(TWriteStep::Create, errno);
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    RemoveLeftoverTemporaries(target_);

    std::string pattern = (fs::path(dir_) / TemporaryPrefix(target_)).string();
    pattern.append(kRandomPart, 'X');
    fd_ = calls_.MakeTemporary(pattern);
    if (fd_ < 0) return Fail(TWriteStep::Create, errno);
    temp_ = pattern;
    // Held until the rename: a clean-up by another save sees that this
    // temporary file is still being written.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    ::fchmod(fd_, mode);
    return {};
}

TWriteOutcome TFileReplacement::Append(std::string_view text) {
    if (!failed_.Ok()) return failed_;
    if (fd_ < 0) return Fail(TWriteStep::Write, EBADF);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = calls_.Write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Fail(TWriteStep::Write, n < 0 ? errno : ENOSPC);
        done += std::size_t(n);
    }
    return {};
}

TWriteOutcome TFileReplacement::End(bool sync) {
    if (!failed_.Ok()) return failed_;
    if (fd_ < 0) return Fail(TWriteStep::Write, EBADF);
    if (sync && calls_.Sync(fd_) != 0) return Fail(TWriteStep::Write, errno);
    synced_ = sync;
    struct stat st {};
    if (::fstat(fd_, &st) == 0) stamp_ = StampFrom(st);
    return {};
}

TWriteOutcome TFileReplacement::Commit() {
    if (!failed_.Ok()) return failed_;
    if (fd_ < 0 || temp_.empty()) return Fail(TWriteStep::Rename, EBADF);
    if (calls_.Rename(temp_, target_) != 0) return Fail(TWriteStep::Rename, errno);
    // The old file, where the rename exchanged the two.
    ::unlink(temp_.c_str());
    temp_.clear();
    const int fd = fd_;
    fd_ = -1;
    // Where the disk reports a failed write only at the close, the renamed
    // file may not hold the text: that is a failed write all the same.
    if (calls_.Close(fd) != 0) return {TWriteStep::Write, errno};
    // The new name on the disk too, not only the new bytes.
    if (synced_) calls_.SyncDirectory(dir_);
    return {};
}

TWriteOutcome ReplaceFile(const std::string& name, std::string_view text, bool sync,
                          TFileCalls& calls) {
    TFileReplacement r(name, calls);
    const TWriteOutcome w = r.Write(text, sync);
    return w.Ok() ? r.Commit() : w;
}

void RemoveLeftoverTemporaries(const std::string& name) {
    const std::string target = ResolvedTarget(name);
    const std::string dir = DirectoryOf(target);
    const std::string prefix = TemporaryPrefix(target);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view entry(e->d_name);
        if (entry.size() != prefix.size() + kRandomPart || !entry.starts_with(prefix)) continue;
        const std::string path = (fs::path(dir) / entry).string();
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // A save under way holds its lock; a killed one holds nothing.
        struct stat held {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
            held.st_ino == st.st_ino && held.st_dev == st.st_dev)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(d);
}
