// The program on something that is not a terminal: one line on standard
// error, a non-zero exit code, and no file touched.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>

#include "tests/support/scratch_dir.h"

namespace {

// Input comes from /dev/null and output goes to a file, so the child has no terminal on its
// standard streams. It inherits the working directory, so the relative names here and there mean
// the same files.
TEST(Terminal, NotATerminalEndsBeforeAnyFileIsWritten) {
    const std::string program = HOBGEARS_BINARY_DIR "/hobgears";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << program << " is not built";
    TScratchDir dir;
    WriteBytes("davuz.dat", "20 2\r\n");
    WriteBytes("davuz.trn", "kept\r\n");
    const std::string cmd = "'" + program + "' 17 M200 </dev/null >out.txt 2>err.txt";
    const int status = std::system(cmd.c_str());
    // The exit code has a meaning only after a normal exit. A crash by signal must stop the test
    // here and not count as a non-zero code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    const std::string err = ReadBytes("err.txt");
    EXPECT_EQ(err.rfind("hobgears: ", 0), 0u) << err;
    // One line break together with the prefix means a single message.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(ReadBytes("out.txt"), "");
    EXPECT_EQ(ReadBytes("davuz.trn"), "kept\r\n");
    EXPECT_FALSE(std::filesystem::exists("17.ar"));
    EXPECT_FALSE(std::filesystem::exists("17.dat"));
}

// The options stand where a machine number would, so a program that missed them could create
// --help.ar or -h.ar.
TEST(Terminal, VersionAndHelpTouchNoFile) {
    const std::string program = HOBGEARS_BINARY_DIR "/hobgears";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << program << " is not built";
    TScratchDir dir;
    WriteBytes("davuz.trn", "kept\r\n");
    const struct {
        const char* option;
        const char* starts;
    } cases[] = {{"--version", "hobgears (hobgears) "}, {"--help", "usage: hobgears NUMBER NAME\n"}, {"-h", "usage: "}};
    for (const auto& [option, starts] : cases) {
        SCOPED_TRACE(option);
        const std::string cmd = "'" + program + "' " + option + " </dev/null >out.txt 2>err.txt";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::string out = ReadBytes("out.txt");
        EXPECT_EQ(out.rfind(starts, 0), 0u) << out;
        EXPECT_EQ(ReadBytes("err.txt"), "");
    }
    // Checked once after the loop, which covers the three runs together.
    EXPECT_EQ(ReadBytes("davuz.trn"), "kept\r\n");
    EXPECT_FALSE(std::filesystem::exists("--help.ar"));
    EXPECT_FALSE(std::filesystem::exists("-h.ar"));
}

}  // namespace
