#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "calc/run_search.h"
#include "calc/search_engine.h"
#include "calc/settings.h"
#include "common/gear_table.h"
#include "common/machine_settings.h"
#include "common/search_progress.h"
#include "common/status_phase.h"
#include "common/work_files.h"
#include "platform/cp866.h"

namespace {

// Writes down every call, with the state the search leaves it to see.
class TRecordingHost : public TSearchHost {
public:
    std::vector<std::string> Calls;

    void StatusChanged() override {
        // Progress steps are many; keep the others and the first of each outer step.
        if (StatusPhase == spProgressB) return;
        if (StatusPhase == spProgressA) {
            if (Calls.empty() || Calls.back().rfind("phase 101", 0) != 0) Calls.push_back("phase 101");
            return;
        }
        Calls.push_back("phase " + std::to_string(StatusPhase));
    }
    void PlaySignal(TSignal s) override {
        static const char* const names[] = {"start", "ready", "attention"};
        Calls.push_back(std::string("signal ") + names[int(s)]);
    }
    void OpenResults() override { Calls.push_back("open " + WorkFiles.ListFile); }
    void InformationBox(std::string_view text) override { Calls.push_back("box " + std::string(text)); }
    void FileWriteFailed(std::string_view name) override { Calls.push_back("failed " + std::string(name)); }
};

std::string ReadFile(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs each test in a directory of its own, with the records as start-up leaves them.
class RunSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() / ("hob_run_search_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        WorkFiles = TWorkFiles{};
        WorkFiles.DictionaryFile = "machine.dat";
        WorkFiles.ListFile = "machine.ar";
        MachineSettings = TMachineSettings{};
        LoadDefaultSettings(MachineSettings);
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
        StatusPhase = spIdle;
    }
    static void WriteDictionary(const std::string& text) { std::ofstream("machine.dat", std::ios::binary) << text; }

    std::filesystem::path old_, dir_;
};

}  // namespace

TEST_F(RunSearchTest, FoundTrainsOpenTheResults) {
    WriteDictionary("20 1\r\n25 1\r\n37 1\r\n40 2\r\n61 1\r\n70 1\r\n79 1\r\n");
    MachineSettings.Module = 3;
    MachineSettings.Degrees = 15;
    MachineSettings.Minutes = 30;
    MachineSettings.Tolerance = Real48(0.0001L);
    ComputeRatio(MachineSettings);
    SearchProgress.Found = 55;

    TRecordingHost host;
    RunSearch(host);

    EXPECT_EQ(host.Calls, (std::vector<std::string>{"phase 1", "signal start", "phase 101", "phase 119",
                                                     "signal ready", "phase 0", "open davuz.res"}));
    EXPECT_EQ(WorkFiles.ListFile, "machine.ar");
    EXPECT_EQ(StatusPhase, spIdle);
    EXPECT_EQ(SearchProgress.Found, 2);
    EXPECT_EQ(SearchProgress.Percent, 100);
    // The dictionary was reloaded from the machine's file.
    EXPECT_EQ(GearTable.Count, 7);

    // The files hold what the engine makes of the same records.
    TSearchFiles expected;
    TSearchProgress progress;
    SearchGearTrains(MachineSettings, GearTable, progress, {}, expected);
    EXPECT_EQ(ReadFile("temp.txt"), expected.Report);
    EXPECT_EQ(ReadFile("davuz.res"), expected.Results);
    EXPECT_EQ(ReadFile("davuz.res").substr(0, 64),
              "    4   0.00001130    70  20  25  79   0.70886076     95    99\r\n");
}

TEST_F(RunSearchTest, NoTrainEndsWithTheMessage) {
    // A machine without a dictionary file: nothing to search with.
    SearchProgress.Found = 9;
    std::ofstream("davuz.res", std::ios::binary) << "old results\r\n";

    TRecordingHost host;
    RunSearch(host);

    // Two lines, each centred (code 3) and ended by a line break (code 13).
    std::string box = "box \x03";
    box += "Пpи таких исходных данных"_cp;
    box += "\r\x03";
    box += "подобpать шестеpенки не удалось !!!"_cp;
    box += "\r";
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"phase 1", "signal start", "phase 101", "phase 119",
                                                     "phase 0", "signal attention", box}));
    EXPECT_EQ(WorkFiles.ListFile, "machine.ar");
    EXPECT_EQ(SearchProgress.Found, 0);
    EXPECT_EQ(ReadFile("davuz.res"), "");
    const std::string report = ReadFile("temp.txt");
    EXPECT_NE(report.find("\r\n" + std::string("***************   Всего 0    ***********"_cp) + "\r\n"), std::string::npos);
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 4);
}
