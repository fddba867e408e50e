// The batch search tool, run as a program in a directory of its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hobgears_version.h"
#include "platform/cp866.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/search_example.h"
#include "tests/support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

// Runs the built hobgears-search program as a child process and checks its exit status, its two
// output streams and the files it leaves behind. The test and the tool meet in the current
// directory: a test writes the input files there by relative name, RunTool starts the tool in the
// same place, and the test then reads the results back. The streams are caught in logs outside
// that directory and returned in a TToolRun. TToolOptions changes what the child gets as standard
// input and output, and which user it runs as.
struct TToolRun {
    // Stays -1 when the tool was not started or was ended by a signal, so it matches no status a
    // test expects.
    int Status = -1;
    std::string Out, Err;
};

struct TToolOptions {
    std::optional<std::string> Stdin;  // bytes on a pipe; the test's own stdin otherwise
    // The default is only a marker: RunTool puts a log in the temporary directory in its place and
    // reads that into Out. With another path Out stays empty.
    std::string Stdout = "out.log";    // where the output goes, in the directory
    bool StdoutClosedPipe = false;     // instead: a pipe whose reader is gone
    bool Unprivileged = false;         // as a user who is not root
};

// Runs the tool in the current directory with these arguments (no shell involved).
TToolRun RunTool(const std::vector<std::string>& args, const TToolOptions& options = {}) {
    std::string tool = HOBGEARS_BINARY_DIR "/hobgears-search";
    TToolRun run;
    if (!fs::exists(tool)) {
        ADD_FAILURE() << tool << " is not built";
        return run;
    }
    if (options.Unprivileged) {
        // The build tree may be closed to other users: run a copy from here.
        const fs::path copy = fs::temp_directory_path() / ("tool-" + fs::current_path().filename().string());
        // The copy carries the name of the current directory, which keeps it apart from copies
        // made by tests in other directories.
        fs::copy_file(tool, copy, fs::copy_options::overwrite_existing);
        tool = copy.string();
    }
    // The logs lie outside the current directory, so they are not among the files under test and
    // can be created even when that directory is read-only.
    const std::string outLog = (fs::temp_directory_path() / ("out-" + fs::current_path().filename().string())).string();
    const std::string errLog = (fs::temp_directory_path() / ("err-" + fs::current_path().filename().string())).string();
    const std::string out = options.Stdout == "out.log" ? outLog : options.Stdout;
    int input[2] = {-1, -1};
    // The write end is closed before the fork, so the child inherits no writer and sees the end of
    // input after these bytes.
    if (options.Stdin) {
        // Small enough for the pipe's buffer: written in full before the tool starts.
        if (::pipe(input) != 0 ||
            ::write(input[1], options.Stdin->data(), options.Stdin->size()) != ssize_t(options.Stdin->size())) {
            ADD_FAILURE() << "pipe";
            return run;
        }
        ::close(input[1]);
    }
    int output[2] = {-1, -1};
    if (options.StdoutClosedPipe && ::pipe(output) != 0) {
        ADD_FAILURE() << "pipe";
        return run;
    }
    // With the reader closed before the fork, neither process holds one, and the tool's first
    // write to the pipe must fail.
    if (options.StdoutClosedPipe) ::close(output[0]);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // As a shell starts it, whatever the test runner ignores.
        ::signal(SIGPIPE, SIG_DFL);
        ::signal(SIGXFSZ, SIG_DFL);
        if (options.Stdin) ::dup2(input[0], 0);
        // Both logs are opened before root is given up, while the test's own rights still apply.
        // The codes 127 and 126 mark a failed setup and differ from the 0, 2 and 3 the tests
        // expect.
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(errLog.c_str(), "w", stderr)) ::_exit(127);
        // This must follow the freopen, which would otherwise put the log back in place of the
        // pipe.
        if (options.StdoutClosedPipe) ::dup2(output[1], 1);
        if (options.Unprivileged && !GiveUpRoot()) ::_exit(126);
        // The array borrows the strings' own characters, which live until execv replaces the
        // process; a null pointer must end it.
        std::vector<char*> argv{const_cast<char*>(tool.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(tool.c_str(), argv.data());
        ::_exit(127);
    }
    if (options.Stdin) ::close(input[0]);
    if (options.StdoutClosedPipe) ::close(output[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Death by a signal gives -1, so a tool killed by SIGPIPE cannot pass for one that reported a
    // failed write.
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (out == outLog) run.Out = ReadBytes(outLog);
    run.Err = ReadBytes(errLog);
    fs::remove(outLog);
    fs::remove(errLog);
    // Only in this case does the name mean the copy; without the condition the built program
    // itself would be deleted.
    if (options.Unprivileged) fs::remove(tool);
    return run;
}

class SearchToolTest : public ::testing::Test {
protected:
    // The copy fails if davuz.cnf already exists, so call it once in each directory.
    static void UseDemoSettings() { fs::copy_file(HOBGEARS_SOURCE_DIR "/data/demo/davuz.cnf", "davuz.cnf"); }

    TScratchDir dir_;
};

}  // namespace

TEST_F(SearchToolTest, SearchesWithTheSettingsFileAndWritesBothFiles) {
    WriteBytes("gears.dat", kExampleDictionary);
    UseDemoSettings();

    const TToolRun run = RunTool({"gears.dat"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, "trains found: 2\n");
    EXPECT_EQ(ReadBytes("temp.txt"), kExampleReport);
    EXPECT_EQ(ReadBytes("davuz.res"), kExampleResults);
}

// The same dictionary under the default name must give the same results as when it is named as an
// argument.
TEST_F(SearchToolTest, TakesTheTemplateDictionaryByDefault) {
    WriteBytes("davuz.dat", kExampleDictionary);
    UseDemoSettings();

    const TToolRun run = RunTool({});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "trains found: 2\n");
    EXPECT_EQ(ReadBytes("davuz.res"), kExampleResults);
}

// The old results must survive each refusal. Opening the fifo to read would wait for a writer that
// never comes, and zero.dat never ends, so a tool that tried to read either would hang the test:
// RunTool waits without a time limit.
TEST_F(SearchToolTest, AnUnreadableDictionaryWritesNothing) {
    WriteBytes("davuz.res", "kept\r\n");
    fs::create_directory("folder.dat");
    ASSERT_EQ(::mkfifo("fifo.dat", 0666), 0);
    fs::create_symlink("/dev/zero", "zero.dat");
    for (const std::string name : {"missing.dat", "folder.dat", "", "fifo.dat", "zero.dat"}) {
        const TToolRun run = RunTool({name});
        EXPECT_EQ(run.Status, 2) << name;
        // The name is looked for in its quotes, so even the empty name leaves something to find.
        EXPECT_NE(run.Err.find("\"" + name + "\""), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
        EXPECT_FALSE(fs::exists("temp.txt"));
        EXPECT_EQ(ReadBytes("davuz.res"), "kept\r\n");
    }
    // Without an argument the default is "davuz.dat", which is missing here.
    const TToolRun run = RunTool({});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("\"davuz.dat\""), std::string::npos) << run.Err;
}

// The search reads the dictionary by name again: from a pipe it would find
// nothing the second time and report a search without trains.
TEST_F(SearchToolTest, ADictionaryOnAPipeIsRefused) {
    UseDemoSettings();
    WriteBytes("davuz.res", "kept\r\n");
    TToolOptions piped;
    piped.Stdin = kExampleDictionary;
    const TToolRun run = RunTool({"/dev/stdin"}, piped);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("\"/dev/stdin\""), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("not a regular file"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(ReadBytes("davuz.res"), "kept\r\n");
}

TEST_F(SearchToolTest, AFileNotWrittenInFullEndsWithStatus3) {
    struct Case {
        const char* what;
        // Runs after the dictionary and settings are in place, and spoils just the output side.
        void (*prepare)();
        // Root passes over permission bits, so the read-only cases can fail only for another user.
        bool unprivileged;
        // The order of failed counts: its messages are joined and compared with the whole error
        // output, temp.txt before davuz.res.
        std::vector<std::string> failed, written;
        std::string oldResults;  // what davuz.res keeps, if anything
    };
    const Case cases[] = {
        {"results file a directory", [] { fs::create_directory("davuz.res"); }, false, {"davuz.res"}, {"temp.txt"}, ""},
        {"report on a full disk",
         [] { fs::create_symlink("/dev/full", "temp.txt"); },
         false,
         {"temp.txt"},
         {"davuz.res"},
         ""},
        {"read-only results file with old lines",
         [] {
             WriteBytes("davuz.res", "old results\r\n");
             ::chmod("davuz.res", 0444);
         },
         true,
         {"davuz.res"},
         {"temp.txt"},
         "old results\r\n"},
        {"read-only directory", [] { ::chmod(".", 0555); }, true, {"temp.txt", "davuz.res"}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh directory for each case, so that nothing prepared for one reaches the next.
        TScratchDir dir;
        WriteBytes("davuz.dat", kExampleDictionary);
        UseDemoSettings();
        c.prepare();
        TToolOptions options;
        options.Unprivileged = c.unprivileged;
        // Comes last, when every file the tool will need already exists. The chmod after the run
        // makes the directory writable again for the cleanup.
        if (c.unprivileged) HandOver(dir.Path());
        const TToolRun run = RunTool({}, options);
        ::chmod(".", 0755);
        EXPECT_EQ(run.Status, 3);
        EXPECT_EQ(run.Out, "trains found: 2\n");  // the search ran to its end
        std::string messages;
        for (const std::string& name : c.failed) messages += "hobgears-search: cannot write \"" + name + "\" in full\n";
        EXPECT_EQ(run.Err, messages);
        // One file failing must not stop the other: whatever is listed here has to be complete.
        for (const std::string& name : c.written)
            EXPECT_EQ(ReadBytes(name), name == "temp.txt" ? kExampleReport : kExampleResults);
        if (!c.oldResults.empty()) {
            EXPECT_EQ(ReadBytes("davuz.res"), c.oldResults);
        }
    }
}

// A full disk, and a pipe whose reader has gone (the tool is not killed).
TEST_F(SearchToolTest, AFailedOutputEndsWithStatus3) {
    WriteBytes("davuz.dat", kExampleDictionary);
    UseDemoSettings();
    TToolOptions full, closedPipe;
    full.Stdout = "/dev/full";
    closedPipe.StdoutClosedPipe = true;
    for (const TToolOptions& options : {full, closedPipe}) {
        SCOPED_TRACE(options.StdoutClosedPipe ? "closed pipe" : "full disk");
        // Removes the results of the previous round, so the check below sees a file this run
        // wrote.
        fs::remove("davuz.res");
        const TToolRun run = RunTool({}, options);
        EXPECT_EQ(run.Status, 3);
        EXPECT_EQ(run.Err, "hobgears-search: cannot write the standard output\n");
        EXPECT_EQ(ReadBytes("davuz.res"), kExampleResults);
    }
}

// A damaged settings file would look exactly like settings without a train.
TEST_F(SearchToolTest, WarnsOfASettingsFileThatDoesNotReadCleanly) {
    // The second line of the test files; it stays the same, so only the line of values differs
    // between the cases.
    const std::string header = " 3.000     1    7.95775  15  30   0 \r\n";
    struct Case {
        const char* what;
        std::optional<std::string> settings;  // none: no file; empty: a directory
        std::string warning;                  // empty: none
    } cases[] = {
        {"no settings file", std::nullopt, ""},
        {"a clean file", "3 1 7.95775 15 30 0 15.5 1E-4 \r\n" + header, ""},
        {"seven values", "3 1 7.95775 15 30 0 15.5\r\n" + header, "fewer than eight values"},
        {"empty", "\r\n", "fewer than eight values"},
        {"a token that is not a number", "3 1 7.95775 15 30 O 15.5 1E-4 \r\n" + header, "not a number"},
        {"a directory", "", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TScratchDir dir;
        WriteBytes("davuz.dat", kExampleDictionary);
        // No value falls through both branches and leaves no file, while a present but empty
        // string makes a directory.
        if (c.settings && c.settings->empty())
            fs::create_directory("davuz.cnf");
        else if (c.settings)
            WriteBytes("davuz.cnf", *c.settings);
        const TToolRun run = RunTool({});
        // A warning does not change the status: the search still runs and ends with 0.
        EXPECT_EQ(run.Status, 0);
        if (c.warning.empty()) {
            EXPECT_EQ(run.Err, "");
        } else {
            // Searching backwards from position 0 can match only at the start, so the warning has
            // to come first in the output.
            EXPECT_EQ(run.Err.rfind("hobgears-search: warning: the settings file \"davuz.cnf\" ", 0), 0u) << run.Err;
            EXPECT_NE(run.Err.find(c.warning), std::string::npos) << run.Err;
        }
    }
}

// There is no dictionary here, so status 0 shows that the options are answered before any file is
// looked for.
TEST_F(SearchToolTest, VersionAndHelpAreNoDictionaryNames) {
    WriteBytes("davuz.res", "kept\r\n");
    const TToolRun version = RunTool({"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out, "hobgears-search (hobgears) " HOBGEARS_VERSION "\n");
    const TToolRun help = RunTool({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("usage: hobgears-search"), std::string::npos) << help.Out;
    EXPECT_FALSE(fs::exists("temp.txt"));
    EXPECT_EQ(ReadBytes("davuz.res"), "kept\r\n");
}
