/*
 * Checks appending to the archive, copying it to a working file and writing the transfer file, by
 * comparing the exact bytes left on disk. Files are named relative to a scratch directory, so each
 * test starts without an archive. Failures are made real, with size limits, permissions,
 * directories and pipes, and both the returned value and the bytes that remain are looked at.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "results/archive.h"
#include "results/transfer.h"
#include "tests/support/process_limits.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/unprivileged.h"

namespace {

class ArchiveTest : public ::testing::Test {
protected:
    TScratchDir dir_;
    const std::string archive_ = "17      .ar";
    // 35 + 2 + 40 = 77 characters, so a line takes 79 bytes in the file with its CR LF.
    const std::string line_ = std::string(35, 's') + "  " + std::string(40, 'r');
};

TEST_F(ArchiveTest, FirstLineCreatesTheArchive) {
    AppendToArchive(line_, archive_);
    EXPECT_EQ(ReadBytes(archive_), line_ + "\r\n");
}

TEST_F(ArchiveTest, AppendsKeepWhatIsThere) {
    WriteBytes(archive_, "old line\r\n");
    AppendToArchive(line_, archive_);
    AppendToArchive(line_, archive_);
    EXPECT_EQ(ReadBytes(archive_), "old line\r\n" + line_ + "\r\n" + line_ + "\r\n");
}

// The mark ends the text, so the new line starts at the mark's own position and no mark is written
// after it.
TEST_F(ArchiveTest, CtrlZMarkIsOverwritten) {
    WriteBytes(archive_, "old line\r\n\x1a");
    AppendToArchive("new", archive_);
    EXPECT_EQ(ReadBytes(archive_), "old line\r\nnew\r\n");
}

// An archive that cannot take the whole line says so and keeps every byte
// it held, a Ctrl+Z mark and what follows it included.
TEST_F(ArchiveTest, AnAppendThatFailsKeepsTheArchiveAsItWas) {
    const std::string held = "old line\r\n";
    struct Case {
        const char* what;
        std::string before;  // "" for a case that makes its own
        std::function<bool()> append;
    };
    const std::string line = line_, name = archive_;
    const Case cases[] = {
        {"a write cut short, as on a full disk", held,
         [&] {
             // The line needs 79 bytes and only 40 fit after the held ones, so the write starts
             // and then stops partway.
             TFileSizeLimit limit(held.size() + 40);
             return AppendToArchive(line, name);
         }},
        {"a full disk behind a Ctrl+Z mark", held + "\x1a" + "junk after the mark",
         [&] {
             // The new line goes over the mark, and the 40 bytes that fit would cover all 20 bytes
             // of mark and junk. To pass, the append must leave those bytes as they were.
             TFileSizeLimit limit(held.size() + 40);
             return AppendToArchive(line, name);
         }},
        {"nothing fits", held,
         [&] {
             // No room for even one byte past the old text.
             TFileSizeLimit limit(held.size());
             return AppendToArchive(line, name);
         }},
        {"read-only", held,
         [&] {
             ::chmod(name.c_str(), 0444);
             // Mode bits do not stop root, so the append has to run without privileges. Its answer
             // comes back as a number, 1 for success.
             HandOver(".");
             return RunUnprivileged([&] { return AppendToArchive(line, name) ? 1 : 0; }) != 0;
         }},
        {"a directory", "",
         [&] {
             std::filesystem::create_directory(name);
             return AppendToArchive(line, name);
         }},
        {"a pipe", "",
         [&] {
             ::mkfifo(name.c_str(), 0600);
             // Opening a pipe for writing can wait forever for a reader; the watchdog turns such a
             // hang into a failure.
             TWatchdog watchdog(10);
             return AppendToArchive(line, name);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh directory per case, so that the read-only file, the directory and the pipe, all
        // under one name, do not meet.
        TScratchDir dir;
        if (!c.before.empty()) WriteBytes(archive_, c.before);
        EXPECT_FALSE(c.append());
        if (!c.before.empty()) {
            EXPECT_EQ(ReadBytes(archive_), c.before);
        }
    }
    // And one that works says so.
    EXPECT_TRUE(AppendToArchive(line_, archive_));
    // Just one line: nothing from the cases has reached the fixture's own directory.
    EXPECT_EQ(ReadBytes(archive_), line_ + "\r\n");
}

TEST_F(ArchiveTest, CopyIsLineByLine) {
    // LF, CR and CR LF each end a line, and all become CR LF. The 300 characters are cut to 255
    // and the rest dropped, the empty line is kept, and the last line gains the end it lacked.
    WriteBytes(archive_, "a\nb\rc\r\n" + std::string(300, 'x') + "\r\n\r\nlast");
    WriteBytes("davuz.dop", "stale content that is longer than the copy will be, by far, by far, by far\r\n");
    CopyArchive(archive_, "davuz.dop");
    EXPECT_EQ(ReadBytes("davuz.dop"), "a\r\nb\r\nc\r\n" + std::string(255, 'x') + "\r\n\r\nlast\r\n");
}

TEST_F(ArchiveTest, CopyStopsAtCtrlZ) {
    // The literal is split because \x1a followed by b would be read as one longer hex escape.
    WriteBytes(archive_,
               "a\r\n\x1a"
               "b\r\n");
    CopyArchive(archive_, "davuz.dop");
    EXPECT_EQ(ReadBytes("davuz.dop"), "a\r\n");
}

TEST_F(ArchiveTest, MissingOrUnreadableArchiveGivesAnEmptyCopy) {
    // An archive not there yet holds no line: the copy is whole.
    WriteBytes("davuz.dop", "stale\r\n");
    EXPECT_TRUE(CopyArchive(archive_, "davuz.dop"));
    EXPECT_EQ(ReadBytes("davuz.dop"), "");

    // A directory in the archive's place also counts as holding no line, so the copy succeeds and
    // the stale text goes.
    std::filesystem::create_directory("dir.ar");
    WriteBytes("davuz.dop", "stale\r\n");
    EXPECT_TRUE(CopyArchive("dir.ar", "davuz.dop"));
    EXPECT_EQ(ReadBytes("davuz.dop"), "");
}

TEST_F(ArchiveTest, ACopyNotWrittenInFullIsLeftEmpty) {
    std::string archive;
    for (int i = 0; i < 2000; ++i) archive += line_ + "\r\n";  // 158,000 bytes
    WriteBytes(archive_, archive);
    {
        // The limit lasts only to the end of this block; the full copy below needs it gone. It
        // lets about a fifth of the archive through, and a list cut there could pass for a whole
        // one.
        TFileSizeLimit limit(32768);
        EXPECT_FALSE(CopyArchive(archive_, "davuz.dop"));
    }
    EXPECT_EQ(ReadBytes("davuz.dop"), "");
    // The same archive copies in full without the limit.
    EXPECT_TRUE(CopyArchive(archive_, "davuz.dop"));
    EXPECT_EQ(ReadBytes("davuz.dop"), archive);
}

TEST_F(ArchiveTest, AnArchiveThatIsNotAFileGivesAnEmptyCopyAtOnce) {
    // A pipe without a writer can block the open, and /dev/zero never ends, so reading either as
    // an archive would hang.
    TWatchdog watchdog(30);
    ASSERT_EQ(::mkfifo("fifo.ar", 0666), 0);
    std::filesystem::create_symlink("/dev/zero", "zero.ar");
    for (const char* name : {"fifo.ar", "zero.ar"}) {
        WriteBytes("davuz.dop", "stale\r\n");
        CopyArchive(name, "davuz.dop");
        EXPECT_EQ(ReadBytes("davuz.dop"), "") << name;
    }
}

// Several of the old contents nearly equal the new line: same length, same beginning, or another
// line end. A check that skips the write on a loose match would fail on them.
TEST_F(ArchiveTest, TransferFile) {
    struct Case {
        const char* what;
        std::string before, line, after;
    } cases[] = {
        {"a line", "", "line", "line\r\n"},
        {"an empty line", "old\r\n", "", "\r\n"},
        {"replaces, never appends", "old old old old\r\n", "new", "new\r\n"},
        {"the same line stays", "line\r\n", "line", "line\r\n"},
        {"as long, other bytes", "lime\r\n", "line", "line\r\n"},
        {"the line and more after it", "line\r\nline\r\n", "line", "line\r\n"},
        {"the line without its end", "line", "line", "line\r\n"},
        {"the line with LF alone", "line\n", "line", "line\r\n"},
    };
    for (const auto& c : cases) {
        WriteBytes("davuz.trn", c.before);
        WriteTransfer(c.line, "davuz.trn");
        EXPECT_EQ(ReadBytes("davuz.trn"), c.after) << c.what;
    }
    EXPECT_TRUE(EraseTransferFile("davuz.trn"));
    EXPECT_EQ(ReadBytes("davuz.trn"), "");
    std::filesystem::remove("davuz.trn");
    // Erasing a missing file creates it empty and counts as success; a directory cannot be emptied
    // and gives false.
    EXPECT_TRUE(EraseTransferFile("davuz.trn"));
    EXPECT_EQ(ReadBytes("davuz.trn"), "");  // created empty
    std::filesystem::create_directory("dir.trn");
    EXPECT_FALSE(EraseTransferFile("dir.trn"));
}

}  // namespace
