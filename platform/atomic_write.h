// Replacing a file's content so that a kill, a full disk or a failed write
// never leaves half of it: the new bytes go to a temporary file beside the
// target, ".NAME.hobgears-XXXXXX", which is renamed over it once it is
// whole. The old file's permissions carry over; a symbolic link stays and
// its target gets the new content.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

// The system calls a replacement makes, one each; tests derive from it to
// see the order of the calls or to make one of them fail.
class TFileCalls {
public:
    virtual ~TFileCalls() = default;
    virtual int MakeTemporary(std::string& pattern);  // mkstemp: the name in, the name out
    virtual ssize_t Write(int fd, const char* data, std::size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    // `from` takes the name `to`; where the system exchanges the two names,
    // the old file is left under `from` for the caller to remove.
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int SyncDirectory(const std::string& dir);
};

TFileCalls& SystemFileCalls();

enum class TWriteStep : std::uint8_t { None, Create, Write, Rename };

struct TWriteOutcome {
    TWriteStep Failed = TWriteStep::None;  // the step that failed
    int Error = 0;                         // its errno
    bool Ok() const { return Failed == TWriteStep::None; }
};

// What a file on the disk is at a moment, to tell whether someone else has
// written it since.
struct TFileStamp {
    bool Exists = false;
    std::uint64_t Device = 0, Inode = 0;
    std::int64_t Size = 0, ModifiedNs = 0;
    bool operator==(const TFileStamp&) const = default;
};
TFileStamp StampOf(const std::string& name);

// One replacement in two steps, so that several files can be written first
// and renamed together at the end. A replacement that is not committed takes
// its temporary file away.
class TFileReplacement {
public:
    explicit TFileReplacement(const std::string& name, TFileCalls& calls = SystemFileCalls());
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    // The text into a fresh temporary file; with sync it is on the disk
    // before Write returns. A target that exists but is not a regular file,
    // or that the user may not write, is a failure of the Create step.
    TWriteOutcome Write(std::string_view text, bool sync);

    // The same in steps, for a text made as it is written: Begin makes the
    // temporary file, Append adds to it, End finishes it (and syncs). After
    // a failure each step returns that failure; the temporary file is gone.
    TWriteOutcome Begin();
    TWriteOutcome Append(std::string_view text);
    TWriteOutcome End(bool sync);
    // The temporary file renamed over the target, and (after a synced
    // write) the directory flushed, so that the new name is on the disk too.
    TWriteOutcome Commit();

    // The file that gets the text: the name given, or a link's target.
    const std::string& Target() const { return target_; }
    // The new file after a successful Write.
    const TFileStamp& Stamp() const { return stamp_; }

private:
    TWriteOutcome Fail(TWriteStep step, int err);

    TFileCalls& calls_;
    std::string target_;
    std::string dir_;
    std::string temp_;
    int fd_ = -1;
    bool synced_ = false;
    TWriteOutcome failed_;
    TFileStamp stamp_;
};

// Write then Commit.
TWriteOutcome ReplaceFile(const std::string& name, std::string_view text, bool sync,
                          TFileCalls& calls = SystemFileCalls());

// Removes the temporary files that an earlier replacement of this file left
// behind when it was killed: ours, for this target, and no longer held by a
// replacement under way.
void RemoveLeftoverTemporaries(const std::string& name);
