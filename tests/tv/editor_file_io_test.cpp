// Writing an editor's file: the backup's name, and a file the user may not
// write left alone.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/support/scratch_dir.h"
#include "tests/support/unprivileged.h"
#include "tv/editor_dialog_hook.h"
#include "tv/editor_file_io.h"

namespace {

TEST(EditorFileIo, BackupNames) {
    EXPECT_EQ(BackupName("davuz.dat"), "davuz.bak");
    EXPECT_EQ(BackupName("/w/17      .dat"), "/w/17      .bak");
    EXPECT_EQ(BackupName("notes"), "notes.bak");
    EXPECT_EQ(BackupName("a.b/c"), "a.b/c.bak");
}

TEST(EditorFileIo, AReadOnlyFileIsNotReplaced) {
    TScratchDir dir;
    WriteBytes("ro.dat", "old");
    ::chmod("ro.dat", 0444);
    HandOver(dir.Path());
    const int r = RunUnprivileged([] {
        const TFileIoResult w = WriteFileSafely("ro.dat", "new", true);
        return w.Ok ? 1 : w.Dialog == edCreateError ? 0 : 2;
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(ReadBytes("ro.dat"), "old");
    EXPECT_EQ(ReadBytes("ro.bak"), "<missing>");
}

TEST(EditorFileIo, ASymbolicLinkKeepsPointingAtTheSavedFile) {
    TScratchDir dir;
    WriteBytes("real.dat", "old");
    std::filesystem::create_symlink("real.dat", "link.dat");
    ASSERT_TRUE(WriteFileSafely("link.dat", "new", false).Ok);
    EXPECT_TRUE(std::filesystem::is_symlink("link.dat"));
    EXPECT_EQ(ReadBytes("real.dat"), "new");
}

}  // namespace
