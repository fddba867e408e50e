// The batch search tool, run as a program in a directory of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "hobgears_version.h"
#include "calc/dictionary.h"
#include "calc/search_engine.h"
#include "calc/settings.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& name) {
    std::ifstream f(name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

struct TToolRun {
    int Status = -1;
    std::string Out, Err;
};

// Runs the tool in dir with these arguments (no shell involved).
TToolRun RunTool(const fs::path& dir, const std::vector<std::string>& args) {
    const std::string tool = HOBGEARS_BINARY_DIR "/hobgears-search";
    TToolRun run;
    if (!fs::exists(tool)) {
        ADD_FAILURE() << tool << " is not built";
        return run;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(127);
        if (!std::freopen("out.log", "w", stdout) || !std::freopen("err.log", "w", stderr)) ::_exit(127);
        std::vector<char*> argv{const_cast<char*>(tool.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(tool.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = ReadFile(dir / "out.log");
    run.Err = ReadFile(dir / "err.log");
    fs::remove(dir / "out.log");
    fs::remove(dir / "err.log");
    return run;
}

class SearchToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hob_search_tool_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Module 3, helix angle 15 30', tolerance 1E-4: settings on which the
// template dictionary has trains.
void SaveDemoSettings(const fs::path& dir) {
    TMachineSettings settings;
    LoadDefaultSettings(settings);
    settings.Module = 3;
    settings.Degrees = 15;
    settings.Minutes = 30;
    settings.Tolerance = Real48(1E-4L);
    ComputeRatio(settings);
    ASSERT_TRUE(SaveSettings(settings, (dir / "davuz.cnf").string()));
}

}  // namespace

TEST_F(SearchToolTest, SearchesWithTheSettingsFileAndWritesBothFiles) {
    fs::copy_file(HOBGEARS_SOURCE_DIR "/data/davuz.dat", dir_ / "gears.dat");
    ASSERT_NO_FATAL_FAILURE(SaveDemoSettings(dir_));

    const TToolRun run = RunTool(dir_, {"gears.dat"});
    EXPECT_EQ(run.Status, 0) << run.Err;

    // What the same search gives in this process.
    TMachineSettings loaded;
    LoadDefaultSettings(loaded);
    LoadSettings(loaded, (dir_ / "davuz.cnf").string());
    TGearTable gears;
    TWorkFiles files;
    files.DictionaryFile = (dir_ / "gears.dat").string();
    LoadDictionary(false, gears, files, nullptr);
    TSearchProgress progress;
    TSearchFiles expected;
    SearchGearTrains(loaded, gears, progress, {}, expected);
    ASSERT_GT(progress.Found, 0);
    EXPECT_EQ(ReadFile(dir_ / "temp.txt"), expected.Report);
    EXPECT_EQ(ReadFile(dir_ / "davuz.res"), expected.Results);
    EXPECT_EQ(run.Out, "trains found: " + std::to_string(progress.Found) + "\n");
    EXPECT_EQ(ReadFile(dir_ / "temp.txt").substr(0, 11), "M=  3.00  \x93");
}

TEST_F(SearchToolTest, TakesTheTemplateDictionaryByDefault) {
    std::ofstream(dir_ / "davuz.dat", std::ios::binary) << "20 1\r\n25 1\r\n37 1\r\n40 2\r\n61 1\r\n70 1\r\n79 1\r\n";
    ASSERT_NO_FATAL_FAILURE(SaveDemoSettings(dir_));

    const TToolRun run = RunTool(dir_, {});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "trains found: 2\n");
    EXPECT_EQ(ReadFile(dir_ / "davuz.res"),
              "    4   0.00001130    70  20  25  79   0.70886076     95    99\r\n"
              "   24   0.00003356    40  40  37  61   0.70890563    101    77\r\n");
}

TEST_F(SearchToolTest, AnUnreadableDictionaryWritesNothing) {
    std::ofstream(dir_ / "davuz.res", std::ios::binary) << "kept\r\n";
    fs::create_directory(dir_ / "folder.dat");
    for (const std::string& name : {std::string("missing.dat"), std::string("folder.dat"), std::string("")}) {
        const TToolRun run = RunTool(dir_, {name});
        EXPECT_EQ(run.Status, 2) << name;
        EXPECT_NE(run.Err.find("\"" + name + "\""), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
        EXPECT_FALSE(fs::exists(dir_ / "temp.txt"));
        EXPECT_EQ(ReadFile(dir_ / "davuz.res"), "kept\r\n");
    }
    // Without an argument the default is "davuz.dat", which is missing here.
    const TToolRun run = RunTool(dir_, {});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("\"davuz.dat\""), std::string::npos) << run.Err;
}

TEST_F(SearchToolTest, VersionAndHelpAreNoDictionaryNames) {
    std::ofstream(dir_ / "davuz.res", std::ios::binary) << "kept\r\n";
    const TToolRun version = RunTool(dir_, {"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out, "hobgears-search (hobgears) " HOBGEARS_VERSION "\n");
    const TToolRun help = RunTool(dir_, {"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("usage: hobgears-search"), std::string::npos) << help.Out;
    EXPECT_FALSE(fs::exists(dir_ / "temp.txt"));
    EXPECT_EQ(ReadFile(dir_ / "davuz.res"), "kept\r\n");
}
