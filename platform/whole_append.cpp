#include "platform/whole_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr off_t kEofMarkWindow = 128;
constexpr char kEofMark = 26;

int Open(const std::string& name, int flags) {
    int fd;
    do fd = ::open(name.c_str(), flags | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

ssize_t WriteAt(int fd, const char* data, std::size_t size, off_t at) {
    ssize_t n;
    do n = ::pwrite(fd, data, size, at);
    while (n < 0 && errno == EINTR);
    return n;
}

}  // namespace

bool AppendWhole(const std::string& name, std::string_view bytes) {
    // Read as well as write, to find the mark; a file we may only write is
    // appended to at its end.
    bool readable = true;
    int fd = Open(name, O_RDWR);
    if (fd < 0 && errno == EACCES) {
        readable = false;
        fd = Open(name, O_WRONLY);
    }
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    const off_t end = st.st_size;
    off_t at = end;
    char tail[kEofMarkWindow];
    std::size_t tailSize = 0;
    if (readable && end > 0) {
        const off_t from = std::max<off_t>(0, end - kEofMarkWindow);
        const ssize_t n = ::pread(fd, tail, std::size_t(end - from), from);
        if (n > 0) {
            if (const void* mark = std::memchr(tail, kEofMark, std::size_t(n))) {
                const std::size_t offset = std::size_t(static_cast<const char*>(mark) - tail);
                at = from + off_t(offset);
                // What stands from the mark on, to put back if the write fails.
                std::memmove(tail, tail + offset, std::size_t(n) - offset);
                tailSize = std::size_t(n) - offset;
            }
        }
    }
    // One write, so that a reader never meets a line in two parts.
    bool ok = WriteAt(fd, bytes.data(), bytes.size(), at) == ssize_t(bytes.size());
    const off_t newEnd = at + off_t(bytes.size());
    if (ok && newEnd < end) ok = ::ftruncate(fd, newEnd) == 0;
    if (!ok) {
        if (tailSize > 0) WriteAt(fd, tail, tailSize, at);
        // Shrinking back is allowed where growing was not (a full disk, a
        // size limit).
        if (::ftruncate(fd, end) != 0) {
            // Nothing more to do: the file keeps the part it got.
        }
    }
    if (::close(fd) != 0) ok = false;
    return ok;
}
