/*
 * Reads and writes text through one 64 KiB buffer per file object, and handles whole files in
 * single calls. Opening closes what was open before, then sets the descriptor, mode and buffer
 * together. Reads go through Peek, which calls Fill when the buffer runs out; Write collects bytes
 * that Flush passes on when the buffer is full or at Close. An error stays in error_ until
 * IOResult takes it, and Usable turns reads and writes away meanwhile. ReadWholeFile and
 * OverwriteFile bypass the buffer and return their outcome directly.
 */
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <utility>

namespace {

constexpr std::size_t kBufferSize = std::size_t{64} * 1024;
constexpr std::int64_t kEofMarkWindow = 128;
// Blocks from this size on are mapped on their own.
constexpr std::size_t kMappedBlock = std::size_t{4} << 20;

bool ParentExists(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(name).parent_path();
    // A bare file name has an empty parent, meaning the current directory, which counts as
    // existing. The error_code overload keeps a failed lookup from throwing.
    return parent.empty() || std::filesystem::is_directory(parent, ec);
}

// The classic code for a failed open.
int OpenError(int err, const std::string& name, bool creating) {
    switch (err) {
        // When creating, a missing file is no failure, so ENOENT is put down to the path. When
        // not, "a/b.txt" gives 2 if directory a exists and 3 if it does not.
        case ENOENT: return !creating && ParentExists(name) ? ioFileNotFound : ioPathNotFound;
        case ENOTDIR:
        case ENAMETOOLONG: return ioPathNotFound;
        default: return ioAccessDenied;
    }
}

// Opens without waiting: a FIFO would otherwise hold the program in open
// for ever (for writing, one without a reader now fails at once). What is
// opened then reads and writes as usual.
int OpenFile(const std::string& name, int flags) {
    int fd;
    do fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
        const int status = ::fcntl(fd, F_GETFL);
        if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
            ::close(fd);
            // Set after close, which may change errno itself; OpenError turns this value into
            // ioAccessDenied.
            errno = EACCES;
            return -1;
        }
    }
    return fd;
}

// Asks about the open descriptor, not the name, so the answer holds for the very file that will be
// used.
bool IsRegularFile(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

TTextFile::TTextFile(std::string name) : name_(std::move(name)) {}

// An error met while closing here is lost, since no one can call IOResult afterwards.
TTextFile::~TTextFile() { Close(); }

// The old file is flushed and closed before the name changes. A pending error is kept.
void TTextFile::Assign(std::string name) {
    Close();
    name_ = std::move(name);
}

void TTextFile::Release() {
    if (fd_ >= 0) {
        // Some systems report a failed write only at close, so it counts for output. An earlier
        // error takes precedence, and mode_ must still be intact here.
        if (::close(fd_) != 0 && error_ == ioOK && mode_ == Mode::Output) error_ = ioDiskWrite;
    }
    fd_ = -1;
    mode_ = Mode::Closed;
    // buf_ itself stays allocated for the next open; only the positions into it are reset.
    pos_ = len_ = 0;
    cutAt_ = -1;
    atEnd_ = false;
}

void TTextFile::Close() {
    if (fd_ < 0) return;
    // What was written before an error still belongs in the file.
    if (mode_ == Mode::Output) Flush();
    Release();
}

int TTextFile::IOResult() {
    const int e = error_;
    error_ = ioOK;
    return e;
}

void TTextFile::Fail(int code) {
    if (error_ == ioOK) error_ = code;
}

bool TTextFile::Usable(Mode wanted) {
    // Checked before the mode, so that a pending error is not replaced by a "not open" code.
    if (error_ != ioOK) return false;
    if (mode_ == wanted) return true;
    if (mode_ == Mode::Closed)
        error_ = ioNotOpen;
    else
        error_ = wanted == Mode::Input ? ioNotOpenForInput : ioNotOpenForOutput;
    return false;
}

void TTextFile::Reset() {
    if (error_ != ioOK) return;
    Close();
    const int fd = OpenFile(name_, O_RDONLY);
    if (fd < 0) {
        error_ = OpenError(errno, name_, false);
        return;
    }
    // Only a regular file is read: a directory, a FIFO or a device such as
    // /dev/zero (an endless run of NULs) counts as a file that cannot be opened.
    if (!IsRegularFile(fd)) {
        ::close(fd);
        error_ = ioAccessDenied;
        return;
    }
    if (!buf_) buf_ = std::make_unique<char[]>(kBufferSize);
    // Set only after every check has passed, so a failed open leaves the object closed.
    fd_ = fd;
    mode_ = Mode::Input;
}

void TTextFile::Rewrite() {
    if (error_ != ioOK) return;
    Close();
    OpenForOutput(O_WRONLY | O_CREAT | O_TRUNC, false);
}

void TTextFile::Append() { OpenAtEnd(0); }

void TTextFile::AppendOrCreate() { OpenAtEnd(O_CREAT); }

void TTextFile::OpenAtEnd(int extraFlags) {
    if (error_ != ioOK) return;
    Close();
    // O_RDWR because the search for the mark has to read the tail of the file.
    OpenForOutput(O_RDWR | extraFlags, true);
    // A file we may write but not read gets no look for the mark.
    if (fd_ < 0 && error_ == ioAccessDenied) {
        error_ = ioOK;
        OpenForOutput(O_WRONLY | extraFlags, false);
    }
}

void TTextFile::OpenForOutput(int flags, bool scanEofMark) {
    const int fd = OpenFile(name_, flags);
    if (fd < 0) {
        error_ = OpenError(errno, name_, (flags & O_CREAT) != 0);
        return;
    }
    std::int64_t end = 0;
    if ((flags & O_TRUNC) == 0) {
        // Appending needs a seekable file: a FIFO fails here and is refused. With O_TRUNC the file
        // is empty and writing starts at 0, so no seek is needed.
        end = ::lseek(fd, 0, SEEK_END);
        if (end < 0) {
            ::close(fd);
            error_ = ioAccessDenied;
            return;
        }
    }
    if (scanEofMark && end > 0) {
        // The first Ctrl+Z among the last 128 bytes marks the end of the text.
        char tail[kEofMarkWindow];
        // With 1000 bytes the window starts at 872; a mark at tail[118] gives cutAt_ = 990. A file
        // shorter than 128 bytes is searched from 0.
        const std::int64_t from = std::max<std::int64_t>(0, end - kEofMarkWindow);
        const ssize_t n = ::pread(fd, tail, std::size_t(end - from), from);
        if (n > 0) {
            const void* mark = std::memchr(tail, kEofMark, std::size_t(n));
            if (mark) {
                cutAt_ = from + (static_cast<const char*>(mark) - tail);
                ::lseek(fd, cutAt_, SEEK_SET);
            }
        }
    }
    if (!buf_) buf_ = std::make_unique<char[]>(kBufferSize);
    fd_ = fd;
    mode_ = Mode::Output;
    pos_ = len_ = 0;
}

void TTextFile::Flush() {
    // Comes before the cut, so a file opened for appending and closed with nothing written keeps
    // its Ctrl+Z and what follows it.
    if (len_ == 0) return;
    if (cutAt_ >= 0) {
        if (::ftruncate(fd_, cutAt_) != 0 && error_ == ioOK) error_ = ioDiskWrite;
        // Cleared even when the cut failed, so that later flushes cannot cut off text written
        // since.
        cutAt_ = -1;
    }
    std::size_t done = 0;
    while (done < len_) {
        // write may take only part of the bytes, so the loop goes on from where it stopped.
        const ssize_t n = ::write(fd_, buf_.get() + done, len_ - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (error_ == ioOK) error_ = ioDiskWrite;
            break;
        }
        done += std::size_t(n);
    }
    // Also after a failure: the unwritten bytes are dropped, and Close will not try them again.
    len_ = 0;
}

void TTextFile::Write(std::string_view text) {
    if (!Usable(Mode::Output)) return;
    while (!text.empty()) {
        // Fills the buffer to the brim before flushing. With 65530 bytes waiting, a text of 10
        // puts in 6, flushes, then puts in the other 4. len_ is therefore below kBufferSize on
        // entry, and n is never 0.
        const std::size_t n = std::min(text.size(), kBufferSize - len_);
        std::memcpy(buf_.get() + len_, text.data(), n);
        len_ += n;
        text.remove_prefix(n);
        if (len_ == kBufferSize) {
            Flush();
            if (error_ != ioOK) return;
        }
    }
}

void TTextFile::WriteLn(std::string_view text) {
    Write(text);
    Write("\r\n");
}

bool TTextFile::Fill() {
    // Once the end or an error has been met, no further read is tried until the file is reopened.
    if (atEnd_) return false;
    pos_ = len_ = 0;
    ssize_t n;
    do n = ::read(fd_, buf_.get(), kBufferSize);
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        error_ = ioDiskRead;
        atEnd_ = true;
        return false;
    }
    if (n == 0) {
        atEnd_ = true;
        return false;
    }
    len_ = std::size_t(n);
    return true;
}

int TTextFile::Peek() {
    // The cast keeps byte 255 apart from the -1 that means the end. Fill sets pos_ to 0, so the
    // index is valid after a refill.
    if (pos_ < len_ || Fill()) return static_cast<unsigned char>(buf_[pos_]);
    return -1;
}

bool TTextFile::Eof() {
    if (!Usable(Mode::Input)) return true;
    const int c = Peek();
    return c < 0 || c == kEofMark;
}

bool TTextFile::Eoln() {
    if (!Usable(Mode::Input)) return true;
    const int c = Peek();
    return c < 0 || c == kEofMark || c == '\r' || c == '\n';
}

// Consumes one line end (CR LF, LF or CR) if one is next.
void TTextFile::PassLineEnd() {
    const int c = Peek();
    if (c == '\n') {
        ++pos_;
    } else if (c == '\r') {
        ++pos_;
        // This Peek may refill the buffer, so a CR LF split between two reads still counts as one
        // line end.
        if (Peek() == '\n') ++pos_;
    }
}

// Moves up to the next line end, Ctrl+Z or the end, keeping at most
// kMaxLine bytes in `kept` when it is given.
void TTextFile::ScanLine(std::string* kept) {
    // One pass per buffer load, as a line may run over several. Of a 300-byte line the first 255
    // are kept, and the other 45 are only stepped over.
    while (Peek() >= 0) {
        const char* from = buf_.get() + pos_;
        const char* end = buf_.get() + len_;
        const char* p = from;
        while (p < end && *p != '\r' && *p != '\n' && *p != kEofMark) ++p;
        if (kept && kept->size() < kMaxLine)
            kept->append(from,
                         std::min<std::size_t>(std::size_t(p - from), kMaxLine - kept->size()));
        pos_ += std::size_t(p - from);
        // Stopped at a line end or Ctrl+Z, which is left unread: PassLineEnd takes the former, and
        // the latter keeps Eof true.
        if (p < end) return;
    }
}

std::string TTextFile::ReadLn() {
    std::string line;
    if (!Usable(Mode::Input)) return line;
    ScanLine(&line);
    PassLineEnd();
    return line;
}

void TTextFile::SkipLn() {
    if (!Usable(Mode::Input)) return;
    ScanLine(nullptr);
    PassLineEnd();
}

bool TTextFile::SeekEoln() {
    if (!Usable(Mode::Input)) return true;
    int c;
    while ((c = Peek()) >= 0 && c <= ' ' && c != kEofMark && c != '\r' && c != '\n') ++pos_;
    return c < 0 || c == kEofMark || c == '\r' || c == '\n';
}

std::string TTextFile::ReadToken() {
    std::string token;
    if (!Usable(Mode::Input)) return token;
    int c;
    while ((c = Peek()) >= 0 && c <= ' ' && c != kEofMark) ++pos_;
    // This test also ends the token at -1 and at Ctrl+Z, both below 33. Another pass is needed
    // when the token continues in the next buffer load.
    while ((c = Peek()) > ' ') {
        const char* from = buf_.get() + pos_;
        const char* end = buf_.get() + len_;
        const char* p = from;
        while (p<end&& static_cast<unsigned char>(*p)> ' ') ++p;
        token.append(from, p);
        pos_ += std::size_t(p - from);
    }
    return token;
}

TByteBlock::TByteBlock(std::size_t capacity) : capacity_(capacity) {
    // mapped_ records which way the memory was obtained, since Release must give it back the same
    // way. With capacity 0, data_ stays null.
    if (capacity >= kMappedBlock) {
        void* p = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        data_ = static_cast<char*>(p);
        mapped_ = true;
    } else if (capacity > 0) {
        data_ = new char[capacity];
    }
}

TByteBlock::~TByteBlock() { Release(); }

// The source is left empty with capacity 0, so its destructor frees nothing.
TByteBlock::TByteBlock(TByteBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)), mapped_(std::exchange(other.mapped_, false)) {}

TByteBlock& TByteBlock::operator=(TByteBlock&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        mapped_ = std::exchange(other.mapped_, false);
    }
    return *this;
}

void TByteBlock::Release() {
    if (mapped_)
        ::munmap(data_, capacity_);
    else
        delete[] data_;
    data_ = nullptr;
    size_ = capacity_ = 0;
    mapped_ = false;
}

void TByteBlock::Append(std::string_view bytes) {
    // size_ never exceeds capacity_, so the subtraction cannot wrap. What does not fit is dropped
    // without notice.
    const std::size_t n = std::min(bytes.size(), capacity_ - size_);
    if (n > 0) std::memcpy(data_ + size_, bytes.data(), n);
    size_ += n;
}

int ReadWholeFile(const std::string& name, TByteBlock& bytes, TReadCall readCall) {
    // Emptied first, so a failed open leaves no bytes from an earlier use.
    bytes = TByteBlock();
    const int fd = OpenFile(name, O_RDONLY);
    if (fd < 0) return OpenError(errno, name, false);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ioAccessDenied;
    }
    // Room for the size as it stands and a little more, so that a file
    // that has not grown is read into one block; one that grows meanwhile
    // is read to its new end.
    bytes = TByteBlock(std::size_t(std::max<off_t>(st.st_size, 0)) + 64);
    int result = ioOK;
    for (;;) {
        if (bytes.Size() == bytes.Capacity()) {
            // A full block must grow before the next read: a read of 0 bytes returns 0 and would
            // pass for the end. For 1000 bytes the block starts at 1064 and would grow to 1596.
            TByteBlock larger(bytes.Capacity() + bytes.Capacity() / 2);
            larger.Append(bytes.View());
            bytes = std::move(larger);
        }
        const ssize_t n =
            readCall(fd, bytes.Data() + bytes.Size(), bytes.Capacity() - bytes.Size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result = ioDiskRead;
            break;
        }
        if (n == 0) break;
        bytes.SetSize(bytes.Size() + std::size_t(n));
    }
    ::close(fd);
    return result;
}

int ProbeTextFile(const std::string& name) {
    return ReadTextFile(name, [](TTextFile&) {});
}

bool OverwriteFile(const std::string& name, std::string_view bytes) {
    // No O_TRUNC: the old bytes stay until they are overwritten, and the cut comes last.
    const int fd = OpenFile(name, O_WRONLY | O_CREAT);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += std::size_t(n);
    }
    const bool written = done == bytes.size();
    // What is left of a longer old text goes; a text that did not fit goes
    // too, as a rewrite that failed would leave the file.
    const bool regular = IsRegularFile(fd);
    // Writing 60 bytes over 100 cuts to 60; stopping after 20 of them cuts to 0. Anything but a
    // regular file is not cut.
    const bool cut = !regular || ::ftruncate(fd, written ? off_t(done) : 0) == 0;
    const bool closed = ::close(fd) == 0;
    return written && cut && closed;
}

int WriteTextLines(const std::string& name, std::initializer_list<std::string_view> lines) {
    return WriteTextFile(name, [lines](TTextFile& f) {
        for (const std::string_view line : lines) f.WriteLn(line);
    });
}
