// A file replaced by a text written in steps: the target holds the whole
// text or its old bytes, never part of the new one, and nothing is left
// beside it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/atomic_write.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// The real calls; the write numbered FailingWrite (from 1) fails with ENOSPC.
struct TFailingWrite : TFileCalls {
    int FailingWrite = 0;
    int Writes = 0;
    ssize_t Write(int fd, const char* data, std::size_t size) override {
        if (++Writes == FailingWrite) {
            errno = ENOSPC;
            return -1;
        }
        return TFileCalls::Write(fd, data, size);
    }
};

TEST(FileReplacement, PiecesWrittenInStepsReplaceTheFileWhole) {
    TScratchDir dir;
    WriteBytes("r.txt", "old bytes");
    ::chmod("r.txt", 0640);
    ASSERT_EQ(::link("r.txt", "other-name"), 0);  // a second name keeps the old file
    TFileReplacement r("r.txt");
    ASSERT_TRUE(r.Begin().Ok());
    std::string whole;
    for (int i = 0; i < 40; ++i) {
        const std::string piece(std::size_t(i) * 997, char('a' + i % 26));
        ASSERT_TRUE(r.Append(piece).Ok());
        whole += piece;
    }
    EXPECT_EQ(ReadBytes("r.txt"), "old bytes");  // nothing seen before the end
    ASSERT_TRUE(r.End(false).Ok());
    EXPECT_EQ(r.Stamp().Size, std::int64_t(whole.size()));
    ASSERT_TRUE(r.Commit().Ok());
    EXPECT_EQ(ReadBytes("r.txt"), whole);
    EXPECT_EQ(ReadBytes("other-name"), "old bytes");
    struct stat st {};
    ASSERT_EQ(::stat("r.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(DirList(), (std::vector<std::string>{"other-name", "r.txt"}));  // the old file is gone
}

TEST(FileReplacement, ANewFileIsMadeWhereThereWasNone) {
    TScratchDir dir;
    const std::string_view pieces[] = {"head\r\n", "", "lines\r\n", "end\r\n"};
    TFileReplacement r("new.txt");
    ASSERT_TRUE(r.Begin().Ok());
    for (const std::string_view piece : pieces) ASSERT_TRUE(r.Append(piece).Ok());
    ASSERT_TRUE(r.End(false).Ok());
    ASSERT_TRUE(r.Commit().Ok());
    EXPECT_EQ(ReadBytes("new.txt"), "head\r\nlines\r\nend\r\n");
    EXPECT_EQ(DirList(), std::vector<std::string>{"new.txt"});
}

// A failure on the way is the answer of every later step, and the old file
// stays as it was.
TEST(FileReplacement, AFailedStepIsTheAnswerOfEveryLaterOne) {
    TScratchDir dir;
    WriteBytes("r.txt", "old bytes");
    TFailingWrite calls;
    calls.FailingWrite = 3;
    TFileReplacement r("r.txt", calls);
    ASSERT_TRUE(r.Begin().Ok());
    EXPECT_TRUE(r.Append("one").Ok());
    EXPECT_TRUE(r.Append("two").Ok());
    const TWriteOutcome failed = r.Append("three");
    EXPECT_EQ(failed.Failed, TWriteStep::Write);
    EXPECT_EQ(failed.Error, ENOSPC);
    for (const TWriteOutcome later : {r.Append("four"), r.End(false), r.Commit()}) {
        EXPECT_EQ(later.Failed, TWriteStep::Write);
        EXPECT_EQ(later.Error, ENOSPC);
    }
    EXPECT_EQ(calls.Writes, 3);  // nothing written after the failure
    EXPECT_EQ(ReadBytes("r.txt"), "old bytes");
    EXPECT_EQ(DirList(), std::vector<std::string>{"r.txt"});
    EXPECT_EQ(r.Begin().Failed, TWriteStep::Create);  // one replacement, one file
}

}  // namespace
