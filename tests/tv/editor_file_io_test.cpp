// Writing an editor's file: the order of the system calls, a failure at each
// of them, the leftovers of a killed save, the backup's name, and a file the
// user may not write left alone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/support/unprivileged.h"
#include "tv/editor/editor_dialog_hook.h"
#include "tv/editor/editor_file_io.h"

namespace {

namespace fs = std::filesystem;

// The real calls, each noted; the one named in failAt fails with EIO instead.
struct TRecordingCalls : TFileCalls {
    std::vector<std::string> Calls;
    std::string FailAt;
    std::string Temporary;

    // Notes the call before deciding its fate, so a failed call shows in Calls too. The callers
    // return -1, which says nothing of the cause; that travels in errno.
    bool Fails(const std::string& call) {
        Calls.push_back(call);
        if (call != FailAt) return false;
        errno = EIO;
        return true;
    }
    int MakeTemporary(std::string& pattern) override {
        if (Fails("create")) return -1;
        // The real call writes the final name into pattern, so the name can be copied only after
        // it.
        const int fd = TFileCalls::MakeTemporary(pattern);
        Temporary = pattern;
        return fd;
    }
    ssize_t Write(int fd, const char* data, std::size_t size) override {
        return Fails("write") ? -1 : TFileCalls::Write(fd, data, size);
    }
    int Sync(int fd) override { return Fails("fsync") ? -1 : TFileCalls::Sync(fd); }
    // Noted but never made to fail, whatever FailAt says.
    int Close(int fd) override {
        Calls.push_back("close");
        return TFileCalls::Close(fd);
    }
    int Rename(const std::string& from, const std::string& to) override {
        // The backup is made before the rename, the old file still in place.
        Calls.push_back(fs::exists("a.bak") ? "rename (backup made)" : "rename");
        // Compared here and not through Fails, because the noted text may be "rename (backup
        // made)" while FailAt holds plain "rename".
        if (FailAt == "rename") {
            errno = EIO;
            return -1;
        }
        return TFileCalls::Rename(from, to);
    }
    int SyncDirectory(const std::string& dir) override {
        return Fails("fsync folder") ? -1 : TFileCalls::SyncDirectory(dir);
    }
};

TEST(EditorFileIo, TheTextIsOnTheDiskBeforeItsNameAndTheNameAfter) {
    TScratchDir dir;
    WriteBytes("a.dat", "old");
    TRecordingCalls calls;
    ASSERT_TRUE(WriteFileSafely("a.dat", "new", true, calls).Ok);
    // With fsync ahead of the rename, the name never points at text that is still only in memory;
    // the folder's fsync then makes the new name itself last. The descriptor stays open across the
    // rename.
    const std::vector<std::string> want = {"create", "write", "fsync", "rename (backup made)", "close", "fsync folder"};
    EXPECT_EQ(calls.Calls, want);
    // The temporary file sits in the target's own folder, since rename cannot move a file between
    // file systems. Searching backwards from 0 tests for the prefix alone; the rest of the name
    // varies.
    EXPECT_EQ(calls.Temporary.rfind("./.a.dat.hobgears-", 0), 0u) << calls.Temporary;
    EXPECT_EQ(ReadBytes("a.dat"), "new");
    EXPECT_EQ(DirList(), (std::vector<std::string>{"a.bak", "a.dat"}));
}

TEST(EditorFileIo, AFailedStepKeepsTheOldFileAndLeavesNoTemporaryFile) {
    struct Case {
        const char* failAt;
        int dialog;
    } cases[] = {
        {"create", edCreateError},
        {"write", edWriteError},
        {"fsync", edWriteError},
        {"rename", edWriteError},
    };
    // Only a failed creation gives edCreateError; once the temporary file exists, a failure at any
    // of the later steps listed gives edWriteError, and that file has to be removed again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failAt);
        TScratchDir dir;
        WriteBytes("a.dat", "old");
        ::chmod("a.dat", 0640);
        TRecordingCalls calls;
        calls.FailAt = c.failAt;
        const TFileIoResult r = WriteFileSafely("a.dat", "new", false, calls);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Dialog, c.dialog);
        // The clean-up after a failure makes system calls of its own, so errno has to be kept
        // before they can change it.
        EXPECT_EQ(r.Reason, std::strerror(EIO));
        EXPECT_EQ(ReadBytes("a.dat"), "old");
        EXPECT_EQ(DirList(), std::vector<std::string>{"a.dat"});
        struct stat st {};
        ASSERT_EQ(::stat("a.dat", &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
    }
}

TEST(EditorFileIo, AKilledSavesTemporaryFileGoesAtTheNextSaveOrOpen) {
    TScratchDir dir;
    const std::vector<std::string> others = {".a.dat.hobgears-x",       // not mkstemp's six letters
                                             ".b.dat.hobgears-AbC123",  // another file's
                                             ".a.dat.backup"};          // not ours
    for (const std::string& name : others) WriteBytes(name, "keep");
    // A save under way in another program holds its temporary file locked.
    WriteBytes(".a.dat.hobgears-Busy00", "busy");
    const int busy = ::open(".a.dat.hobgears-Busy00", O_RDONLY);
    // flock belongs to the open file and not to the process, so this descriptor blocks the save
    // below just as another program's would.
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    auto leftoversThere = [] { return fs::exists(".a.dat.hobgears-Kill01") || fs::exists(".a.dat.hobgears-Kill02"); };

    // At the next open.
    WriteBytes(".a.dat.hobgears-Kill01", "half");
    WriteBytes("a.dat", "old");
    std::string text;
    bool missing = false;
    ASSERT_TRUE(ReadWholeFile("a.dat", text, missing).Ok);
    EXPECT_FALSE(leftoversThere());
    // At the next save.
    WriteBytes(".a.dat.hobgears-Kill02", "half");
    ASSERT_TRUE(WriteFileSafely("a.dat", "new", false).Ok);
    EXPECT_FALSE(leftoversThere());

    // The lock was held through both the open and the save, so this file had to survive two
    // clean-ups.
    EXPECT_TRUE(fs::exists(".a.dat.hobgears-Busy00"));
    for (const std::string& name : others) EXPECT_EQ(ReadBytes(name), "keep") << name;
    ::close(busy);
}

// Only a dot in the last part of the path starts an extension: davuz.dat has its .dat replaced,
// while a.b/c has none and gets .bak added. Blanks before the dot stay.
TEST(EditorFileIo, BackupNames) {
    EXPECT_EQ(BackupName("davuz.dat"), "davuz.bak");
    EXPECT_EQ(BackupName("/w/17      .dat"), "/w/17      .bak");
    EXPECT_EQ(BackupName("notes"), "notes.bak");
    EXPECT_EQ(BackupName("a.b/c"), "a.b/c.bak");
}

// A rename asks for write access to the folder and not to the file it replaces, so mode 0444 alone
// would not stop a save; WriteFileSafely has to refuse by itself.
TEST(EditorFileIo, AReadOnlyFileIsNotReplaced) {
    TScratchDir dir;
    WriteBytes("ro.dat", "old");
    ::chmod("ro.dat", 0444);
    HandOver(dir.Path());
    // Root may write a file whatever its mode, hence the run without privileges. 0 means refused
    // with edCreateError, 1 saved, 2 refused with some other dialog.
    const int r = RunUnprivileged([] {
        const TFileIoResult w = WriteFileSafely("ro.dat", "new", true);
        return w.Ok ? 1 : w.Dialog == edCreateError ? 0 : 2;
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(ReadBytes("ro.dat"), "old");
    // A backup was asked for, yet the refusal comes before one is made.
    EXPECT_EQ(ReadBytes("ro.bak"), "<missing>");
}

TEST(EditorFileIo, ASymbolicLinkKeepsPointingAtTheSavedFile) {
    TScratchDir dir;
    WriteBytes("real.dat", "old");
    std::filesystem::create_symlink("real.dat", "link.dat");
    // A rename onto link.dat would put a plain file in the link's place, so the save has to
    // replace the file the link names.
    ASSERT_TRUE(WriteFileSafely("link.dat", "new", false).Ok);
    EXPECT_TRUE(std::filesystem::is_symlink("link.dat"));
    EXPECT_EQ(ReadBytes("real.dat"), "new");
}

}  // namespace
