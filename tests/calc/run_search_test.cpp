#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "calc/run_search.h"
#include "calc/settings.h"
#include "common/gear_table.h"
#include "common/machine_settings.h"
#include "common/program_state.h"
#include "common/search_progress.h"
#include "common/work_files.h"
#include "platform/cp866.h"
#include "tests/support/process_limits.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/search_example.h"
#include "tests/support/unprivileged.h"

namespace {

// Writes down every call, with the state the search leaves it to see.
class TRecordingHost : public TSilentHost {
public:
    explicit TRecordingHost(const TProgramState& state) : State(state) {}
    const TProgramState& State;
    std::vector<std::string> Calls;

    TSearchStage Stage = TSearchStage::Done;

    void SearchProgressed(const TSearchEvent& event) override {
        Stage = event.Stage;
        // Progress steps are many; keep the others and the first of each run of them.
        static const char* const names[] = {"phase 1", "phase 101", "phase 101", "phase 119", "phase 0"};
        const std::string call = names[int(event.Stage)];
        if (call == "phase 101" && !Calls.empty() && Calls.back() == call) return;
        Calls.push_back(call);
    }
    void PlaySignal(TSignal s) override {
        static const char* const names[] = {"start", "ready", "attention"};
        Calls.push_back(std::string("signal ") + names[int(s)]);
    }
    void OpenResults() override { Calls.push_back("open " + State.WorkFiles.ListFile); }
    void InformationBox(std::string_view text) override { Calls.push_back("box " + std::string(text)); }
    void FileWriteFailed(std::string_view name) override { Calls.push_back("failed " + std::string(name)); }
};

// Runs each test in a directory of its own, with the records as start-up leaves them.
class RunSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        state_.WorkFiles = TWorkFiles{};
        state_.WorkFiles.DictionaryFile = "machine.dat";
        state_.WorkFiles.ListFile = "machine.ar";
        state_.MachineSettings = TMachineSettings{};
        LoadDefaultSettings(state_.MachineSettings);
    }

    // The search of the report's example: module 3, 15 degrees 30 minutes,
    // parameter 7.95775, one start, e = 0.0001, with a dictionary that holds
    // the gears of its two result lines (40 twice).
    void SetUpTheExample() {
        WriteBytes("machine.dat", kExampleDictionary);
        state_.MachineSettings.Module = 3;
        state_.MachineSettings.Degrees = 15;
        state_.MachineSettings.Minutes = 30;
        state_.MachineSettings.Tolerance = Real48(0.0001L);
        ComputeRatio(state_.MachineSettings);
    }

    TScratchDir dir_;
    TProgramState state_;
};

const std::vector<std::string> kFoundCalls = {"phase 1",   "signal start", "phase 101",
                                              "phase 119", "signal ready", "phase 0"};

std::vector<std::string> With(std::vector<std::string> calls, std::initializer_list<std::string> more) {
    calls.insert(calls.end(), more);
    return calls;
}

}  // namespace

TEST_F(RunSearchTest, FoundTrainsOpenTheResults) {
    SetUpTheExample();
    state_.SearchProgress.Found = 55;

    TRecordingHost host(state_);
    RunSearch(state_, host);

    EXPECT_EQ(host.Calls, With(kFoundCalls, {"open davuz.res"}));
    EXPECT_EQ(state_.WorkFiles.ListFile, "machine.ar");
    EXPECT_EQ(host.Stage, TSearchStage::Done);
    EXPECT_EQ(state_.SearchProgress.Found, 2);
    EXPECT_EQ(state_.SearchProgress.Percent, 100);
    // The dictionary was reloaded from the machine's file.
    EXPECT_EQ(state_.GearTable.Count, 7);
    EXPECT_EQ(ReadBytes("temp.txt"), kExampleReport);
    EXPECT_EQ(ReadBytes("davuz.res"), kExampleResults);
}

TEST_F(RunSearchTest, NoTrainEndsWithTheMessage) {
    // A machine without a dictionary file: nothing to search with.
    state_.SearchProgress.Found = 9;
    WriteBytes("davuz.res", "old results\r\n");

    TRecordingHost host(state_);
    RunSearch(state_, host);

    // Two lines, each centred (code 3) and ended by a line break (code 13).
    std::string box = "box \x03";
    box += "Пpи таких исходных данных"_cp;
    box += "\r\x03";
    box += "подобpать шестеpенки не удалось !!!"_cp;
    box += "\r";
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"phase 1", "signal start", "phase 101", "phase 119", "phase 0",
                                                    "signal attention", box}));
    EXPECT_EQ(state_.WorkFiles.ListFile, "machine.ar");
    EXPECT_EQ(state_.SearchProgress.Found, 0);
    EXPECT_EQ(ReadBytes("davuz.res"), "");
    // Module and ratio as start-up leaves them: 2.5, 9 degrees, P 0.497946546, e 5E-7.
    EXPECT_EQ(ReadBytes("temp.txt"),
              "M=  2.50  Угол=   9 0'0''=  9.000000000  P=0.497946546  e= 5.0E-0007\r\n"
              "Sin=0.156434465\r\n"
              "Разность Погpешность  Ведущие Ведомые  Результат  Сумма1 Сумма2\r\n"
              "***************   Всего 0    ***********\r\n"_cp);
}

// The search runs to its end whatever its files do and chooses by Found;
// each file that was not written in full is told of once, and a results
// file that failed is never listed.
TEST_F(RunSearchTest, FilesThatCannotBeWrittenAreReported) {
    struct Case {
        const char* what;
        void (*prepare)();
        std::vector<std::string> calls;
        std::string report, results;
    };
    const Case cases[] = {
        {"results file a directory", [] { std::filesystem::create_directory("davuz.res"); },
         With(kFoundCalls, {"failed davuz.res"}), kExampleReport, "<directory>"},
        {"report on a full disk", [] { std::filesystem::create_symlink("/dev/full", "temp.txt"); },
         With(kFoundCalls, {"failed temp.txt", "open davuz.res"}), "<device>", kExampleResults},
        {"both on a full disk",
         [] {
             std::filesystem::create_symlink("/dev/full", "temp.txt");
             std::filesystem::create_symlink("/dev/full", "davuz.res");
         },
         With(kFoundCalls, {"failed temp.txt", "failed davuz.res"}), "<device>", "<device>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TScratchDir dir;
        SetUpTheExample();
        c.prepare();
        TRecordingHost host(state_);
        RunSearch(state_, host);
        EXPECT_EQ(host.Calls, c.calls);
        EXPECT_EQ(state_.SearchProgress.Found, 2);
        EXPECT_EQ(state_.WorkFiles.ListFile, "machine.ar");
        auto content = [](const char* name) -> std::string {
            if (std::filesystem::is_directory(name)) return "<directory>";
            if (std::filesystem::is_symlink(name)) return "<device>";
            return ReadBytes(name);
        };
        EXPECT_EQ(content("temp.txt"), c.report);
        EXPECT_EQ(content("davuz.res"), c.results);
    }
}

TEST_F(RunSearchTest, ANoTrainSearchStillReportsItsFiles) {
    std::filesystem::create_directory("davuz.res");
    TRecordingHost host(state_);
    RunSearch(state_, host);
    ASSERT_EQ(host.Calls.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(host.Calls.begin(), host.Calls.begin() + 7),
              (std::vector<std::string>{"phase 1", "signal start", "phase 101", "phase 119", "phase 0",
                                        "signal attention", "failed davuz.res"}));
    EXPECT_EQ(host.Calls.back().substr(0, 4), "box ");
}

// A disk that fills while the files are written: the report that does not
// fit keeps the last search's, whole; the results that fit replace theirs.
TEST_F(RunSearchTest, AFileCutByAFullDiskKeepsTheLastReport) {
    SetUpTheExample();
    WriteBytes("temp.txt", "last report\r\n");
    WriteBytes("davuz.res", "last results\r\n");
    TRecordingHost host(state_);
    {
        TFileSizeLimit limit(200);  // the report is 360 bytes, the results 126
        RunSearch(state_, host);
    }
    EXPECT_EQ(host.Calls, With(kFoundCalls, {"failed temp.txt", "open davuz.res"}));
    EXPECT_EQ(ReadBytes("temp.txt"), "last report\r\n");
    EXPECT_EQ(ReadBytes("davuz.res"), kExampleResults);
    // No temporary file left beside them.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"davuz.res", "machine.dat", "temp.txt"}));
}

// As a user who is not root: a read-only results file with old lines, and a
// read-only directory.
TEST_F(RunSearchTest, ReadOnlyFilesAreReportedAndKeepTheirContent) {
    struct Case {
        const char* what;
        void (*prepare)();
        std::string calls;  // as the child writes them, one per line
        std::string results;
    };
    const Case cases[] = {
        {"read-only results file with old lines",
         [] {
             WriteBytes("davuz.res", "old results\r\n");
             ::chmod("davuz.res", 0444);
         },
         "failed davuz.res\n", "old results\r\n"},
        {"read-only directory", [] { ::chmod(".", 0555); }, "failed temp.txt\nfailed davuz.res\n", "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TScratchDir dir;
        SetUpTheExample();
        const std::string log =
            (std::filesystem::temp_directory_path() / ("calls-" + dir.Path().filename().string())).string();
        c.prepare();
        HandOver(dir.Path());
        const int rc = RunUnprivileged([&] {
            TRecordingHost host(state_);
            RunSearch(state_, host);
            std::string out;
            for (std::size_t k = kFoundCalls.size(); k < host.Calls.size(); ++k) out += host.Calls[k] + "\n";
            if (std::vector<std::string>(host.Calls.begin(),
                                         host.Calls.begin() + long(std::min(host.Calls.size(), kFoundCalls.size()))) !=
                kFoundCalls)
                out += "steps differ\n";
            if (state_.SearchProgress.Found != 2) out += "found " + std::to_string(state_.SearchProgress.Found) + "\n";
            std::ofstream(log, std::ios::binary) << out;
            return 0;
        });
        ::chmod(".", 0755);
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(ReadBytes(log), c.calls);
        std::filesystem::remove(log);
        EXPECT_EQ(ReadBytes("davuz.res"), c.results);
    }
}
