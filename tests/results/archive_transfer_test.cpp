#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

TEST_F(ArchiveTest, CtrlZMarkIsOverwritten) {
    WriteBytes(archive_, "old line\r\n\x1a");
    AppendToArchive("new", archive_);
    EXPECT_EQ(ReadBytes(archive_), "old line\r\nnew\r\n");
}

TEST_F(ArchiveTest, DefaultsAreTheSelectionAndTheMachineArchive) {
    const std::string savedLine = SelectionLine, savedName = WorkFiles.ArchiveFile;
    SelectionLine = "chosen";
    WorkFiles.ArchiveFile = archive_;
    AppendToArchive();
    SelectionLine = savedLine;
    WorkFiles.ArchiveFile = savedName;
    EXPECT_EQ(ReadBytes(archive_), "chosen\r\n");
}

TEST_F(ArchiveTest, ArchiveThatCannotBeOpenedStaysAsItIs) {
    // A read-only archive, as a user who is not root.
    WriteBytes(archive_, "kept\r\n");
    ::chmod(archive_.c_str(), 0444);
    HandOver(dir_.Path());
    EXPECT_EQ(RunUnprivileged([&] {
                  AppendToArchive(line_, archive_);
                  return 0;
              }),
              0);
    EXPECT_EQ(ReadBytes(archive_), "kept\r\n");
    // A directory in the archive's place: nothing happens, nothing breaks.
    std::filesystem::create_directory("dir.ar");
    AppendToArchive(line_, "dir.ar");
    EXPECT_TRUE(std::filesystem::is_directory("dir.ar"));
}

TEST_F(ArchiveTest, CopyIsLineByLine) {
    WriteBytes(archive_, "a\nb\rc\r\n" + std::string(300, 'x') + "\r\n\r\nlast");
    WriteBytes("davuz.dop", "stale content that is longer than the copy will be, by far, by far, by far\r\n");
    CopyArchive(archive_, "davuz.dop");
    EXPECT_EQ(ReadBytes("davuz.dop"), "a\r\nb\r\nc\r\n" + std::string(255, 'x') + "\r\n\r\nlast\r\n");
}

TEST_F(ArchiveTest, CopyStopsAtCtrlZ) {
    WriteBytes(archive_,
               "a\r\n\x1a"
               "b\r\n");
    CopyArchive(archive_, "davuz.dop");
    EXPECT_EQ(ReadBytes("davuz.dop"), "a\r\n");
}

TEST_F(ArchiveTest, MissingOrUnreadableArchiveGivesAnEmptyCopy) {
    WriteBytes("davuz.dop", "stale\r\n");
    CopyArchive(archive_, "davuz.dop");
    EXPECT_EQ(ReadBytes("davuz.dop"), "");

    std::filesystem::create_directory("dir.ar");
    WriteBytes("davuz.dop", "stale\r\n");
    CopyArchive("dir.ar", "davuz.dop");
    EXPECT_EQ(ReadBytes("davuz.dop"), "");
}

TEST_F(ArchiveTest, ACopyNotWrittenInFullIsLeftEmpty) {
    std::string archive;
    for (int i = 0; i < 2000; ++i) archive += line_ + "\r\n";  // 158,000 bytes
    WriteBytes(archive_, archive);
    {
        TFileSizeLimit limit(32768);
        CopyArchive(archive_, "davuz.dop");
    }
    EXPECT_EQ(ReadBytes("davuz.dop"), "");
    // The same archive copies in full without the limit.
    CopyArchive(archive_, "davuz.dop");
    EXPECT_EQ(ReadBytes("davuz.dop"), archive);
}

TEST_F(ArchiveTest, AnArchiveThatIsNotAFileGivesAnEmptyCopyAtOnce) {
    TWatchdog watchdog(30);
    ASSERT_EQ(::mkfifo("fifo.ar", 0666), 0);
    std::filesystem::create_symlink("/dev/zero", "zero.ar");
    for (const char* name : {"fifo.ar", "zero.ar"}) {
        WriteBytes("davuz.dop", "stale\r\n");
        CopyArchive(name, "davuz.dop");
        EXPECT_EQ(ReadBytes("davuz.dop"), "") << name;
    }
}

TEST_F(ArchiveTest, CopyDefaults) {
    const std::string savedName = WorkFiles.ArchiveFile;
    WorkFiles.ArchiveFile = archive_;
    WriteBytes(archive_, "a\r\n");
    CopyArchive();
    WorkFiles.ArchiveFile = savedName;
    EXPECT_EQ(ReadBytes("davuz.dop"), "a\r\n");
}

TEST_F(ArchiveTest, TransferFile) {
    struct Case {
        const char* what;
        std::string before, line, after;
    } cases[] = {
        {"a line", "", "line", "line\r\n"},
        {"an empty line", "old\r\n", "", "\r\n"},
        {"replaces, never appends", "old old old old\r\n", "new", "new\r\n"},
    };
    for (const auto& c : cases) {
        WriteBytes("davuz.trn", c.before);
        WriteTransfer(c.line, "davuz.trn");
        EXPECT_EQ(ReadBytes("davuz.trn"), c.after) << c.what;
    }
    EraseTransferFile("davuz.trn");
    EXPECT_EQ(ReadBytes("davuz.trn"), "");
    std::filesystem::remove("davuz.trn");
    EraseTransferFile("davuz.trn");
    EXPECT_EQ(ReadBytes("davuz.trn"), "");  // created empty

    const std::string saved = SelectionLine;
    SelectionLine = "chosen";
    WriteTransfer();
    SelectionLine = saved;
    EXPECT_EQ(ReadBytes("davuz.trn"), "chosen\r\n");
}

}  // namespace
