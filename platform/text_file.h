// The classic text file: every outcome is left as an I/O result code that the
// caller takes with IOResult; nothing here throws.
//
// While an error is pending (until IOResult takes it) every operation except
// IOResult and Close does nothing, and reads give empty texts. Reading past the
// end is not an error. On reading, CR LF, a lone LF and a lone CR each end a
// line, and a Ctrl+Z (26) ends the file; on writing, lines end with CR LF.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

inline constexpr int ioOK = 0, ioFileNotFound = 2, ioPathNotFound = 3, ioAccessDenied = 5,
                     ioDiskRead = 100, ioDiskWrite = 101, ioNotOpen = 103, ioNotOpenForInput = 104,
                     ioNotOpenForOutput = 105, ioInvalidNumber = 106;

class TTextFile {
public:
    // Longest line ReadLn keeps; the rest of a longer line is skipped.
    static constexpr std::size_t kMaxLine = 255;
    static constexpr char kEofMark = 26;

    TTextFile() = default;
    explicit TTextFile(std::string name);
    ~TTextFile();  // closes quietly if still open
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    void Assign(std::string name);
    const std::string& Name() const { return name_; }

    // Create or truncate, for writing. Never waits in the open: a FIFO
    // without a reader cannot be opened.
    void Rewrite();
    // Open for reading. Anything but a regular file (a directory, a FIFO,
    // a device) cannot be opened: ioAccessDenied, at once.
    void Reset();
    // Open for writing at the end of an existing file. A Ctrl+Z within the
    // last 128 bytes is overwritten by the next write (the file is cut there).
    void Append();
    // Append, creating the file when it is missing, in one open: a file that
    // exists is never truncated.
    void AppendOrCreate();
    // Flushes and closes; a file that is not open is left alone.
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    int IOResult();  // the pending error code (0 = none); taking it clears it
    // Whether an error is pending; it stays so, for IOResult to take later.
    bool Failed() const { return error_ != ioOK; }

    bool Eof();            // at the end of the file, or at a Ctrl+Z
    bool Eoln();           // at a line end (or Eof)
    std::string ReadLn();  // rest of the current line (at most kMaxLine), then past its end
    void SkipLn();         // past the end of the current line
    // Skips the chars <= 32 that are not line ends; then whether at a line
    // end (or Eof), i.e. whether the line holds no further token.
    bool SeekEoln();
    // Skips every char <= 32 (crossing line ends), returns the run of chars
    // > 32 that follows; stops at a Ctrl+Z; empty at the end.
    std::string ReadToken();

    void Write(std::string_view text);
    void WriteLn(std::string_view text = {});  // text then CR LF

    void Fail(int code);  // makes `code` the pending error (used by the number readers)

private:
    enum class Mode { Closed, Input, Output };

    bool Usable(Mode wanted);  // no error pending and open in `wanted`; sets the error if not
    void OpenAtEnd(int extraFlags);
    void OpenForOutput(int flags, bool scanEofMark);
    int Peek();   // next byte (0..255) or -1 at the end
    bool Fill();  // refills the read buffer; false at the end or on error
    void PassLineEnd();
    void ScanLine(std::string* kept);
    void Flush();
    void Release();  // closes the descriptor, drops the buffer

    std::string name_;
    int fd_ = -1;
    Mode mode_ = Mode::Closed;
    int error_ = ioOK;
    std::unique_ptr<char[]> buf_;
    std::size_t pos_ = 0;      // read position in buf_
    std::size_t len_ = 0;      // bytes in buf_ (read: valid bytes; write: bytes waiting)
    std::int64_t cutAt_ = -1;  // Append: where the Ctrl+Z stood, cut at the first write
    bool atEnd_ = false;       // the last read returned nothing more
};

// A file used whole in one call: opened (ReadTextFile with Reset,
// WriteTextFile with Rewrite, UseTextFile with the open it is given), handed to `use` when the open succeeded,
// closed, and reported: the result is the first error of the whole, the
// open's or one that `use` left pending (Failed tells it without taking it),
// ioOK when there was none. Nothing is left pending to clear.
template <class Use>
int UseTextFile(const std::string& name, void (TTextFile::*open)(), Use&& use) {
    TTextFile f(name);
    (f.*open)();
    if (f.Failed()) return f.IOResult();
    std::forward<Use>(use)(f);
    f.Close();
    return f.IOResult();
}

template <class Use>
int ReadTextFile(const std::string& name, Use&& use) {
    return UseTextFile(name, &TTextFile::Reset, std::forward<Use>(use));
}

template <class Use>
int WriteTextFile(const std::string& name, Use&& use) {
    return UseTextFile(name, &TTextFile::Rewrite, std::forward<Use>(use));
}

// Whether the file opens for reading: the open's I/O result.
int ProbeTextFile(const std::string& name);

// Creates or truncates the file with these lines, each ended with CR LF;
// with none it is left empty.
int WriteTextLines(const std::string& name, std::initializer_list<std::string_view> lines);

// The file's bytes replaced by these in place: written over from the start,
// then cut to their length, where a rewrite first cuts the file to nothing
// (which ext4 answers with a flush when the file is closed). A text that
// cannot be written leaves the file empty; false then. Never waits on a
// FIFO without a reader.
bool OverwriteFile(const std::string& name, std::string_view bytes);

// Bytes in a block of their own, for a file read whole: a large block is
// mapped whole at once, its pages taken in one go rather than one fault
// each, and never filled with zeros before it is read into.
class TByteBlock {
public:
    TByteBlock() = default;
    explicit TByteBlock(std::size_t capacity);
    ~TByteBlock();
    TByteBlock(TByteBlock&& other) noexcept;
    TByteBlock& operator=(TByteBlock&& other) noexcept;
    TByteBlock(const TByteBlock&) = delete;
    TByteBlock& operator=(const TByteBlock&) = delete;

    char* Data() { return data_; }
    std::size_t Size() const { return size_; }
    std::size_t Capacity() const { return capacity_; }
    std::string_view View() const { return {data_, size_}; }
    // Appends what fits of `bytes` within the capacity.
    void Append(std::string_view bytes);
    // The bytes in use: at most the capacity.
    void SetSize(std::size_t size) { size_ = std::min(size, capacity_); }

private:
    void Release();

    char* data_ = nullptr;
    std::size_t size_ = 0, capacity_ = 0;
    bool mapped_ = false;
};

// How a whole-file read calls the system: ::read, or a stand-in that fails.
using TReadCall = ssize_t (*)(int fd, void* buf, std::size_t count);

// The bytes of a regular file, read whole, for a caller that wants all of
// them at once; opens as Reset does. Returns the I/O result: ioOK, the
// open's code, or ioDiskRead when a read failed (`bytes` then holds what
// came before the failure).
int ReadWholeFile(const std::string& name, TByteBlock& bytes, TReadCall readCall = ::read);
