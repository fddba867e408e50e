// The calculate commands: their steps in each mode, and the program running
// them headless from the menu keys, with the search's status line, signals,
// windows and messages.
#include "app/run_calculation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/gear_app.h"
#include "app/gear_commands.h"
#include "app/program_hosts.h"
#include "app/signals.h"
#include "calc/settings.h"
#include "common/machine_settings.h"
#include "common/program_state.h"
#include "common/search_progress.h"
#include "common/status_phase.h"
#include "common/work_files.h"
#include "results/select_dialog.h"
#include "tests/support/scratch_dir.h"
#include "tests/tv/tv_harness.h"

namespace {

struct TRecordingSteps : TCalculationSteps {
    bool Answer = false;
    std::vector<std::string> Steps;
    void InputDialog() override { Steps.push_back("input"); }
    void OpenSuitable() override { Steps.push_back("suitable"); }
    bool AskCalculate() override {
        Steps.push_back("ask");
        return Answer;
    }
    void Search() override { Steps.push_back("search"); }
};

TEST(RunCalculation, StepsOfEachMode) {
    using V = std::vector<std::string>;
    struct Case {
        int Mode;
        bool Answer;
        V Steps;
    } cases[] = {
        // the modes by number, and two outside the enumeration
        {0, false, {"search"}},
        {1, false, {"input", "search"}},
        {2, true, {"suitable", "ask", "search"}},
        {2, false, {"suitable", "ask"}},
        {3, true, {"input", "suitable", "ask", "search"}},
        {3, false, {"input", "suitable", "ask"}},
        {4, true, {}},
        {-1, true, {}},
    };
    for (const Case& c : cases) {
        TRecordingSteps steps;
        steps.Answer = c.Answer;
        RunCalculation(static_cast<TCalculationMode>(c.Mode), steps);
        EXPECT_EQ(steps.Steps, c.Steps) << c.Mode << " " << c.Answer;
    }
}

// Keeps the status line's text at every flush, as a person would see it
// change during a long operation. Each flush takes FlushMs on the clock: by
// default a frame, so that no progress step is held back for the next.
class TWatchedTerminal : public THeadlessTerminal {
public:
    using THeadlessTerminal::THeadlessTerminal;
    void Flush(const TScreenBuffer& grid, bool cursorVisible, int cursorX, int cursorY, bool cursorInsert) override {
        THeadlessTerminal::Flush(grid, cursorVisible, cursorX, cursorY, cursorInsert);
        SleepMs(FlushMs);
        const std::string last = Row(Height() - 1);
        if (StatusRows.empty() || StatusRows.back() != last) StatusRows.push_back(last);
    }
    std::vector<std::string> StatusRows;
    int FlushMs = TProgram::kFrameMs;
};

class GearAppCalculationTest : public ::testing::Test {
protected:
    GearAppCalculationTest() {
        WriteBytes("17.dat", ReadBytes(std::string(HOBGEARS_SOURCE_DIR) + "/data/davuz.dat"));
        // Module 3, 15 degrees 30 minutes, tolerance 1E-4.
        WriteBytes("davuz.cnf", ReadBytes(std::string(HOBGEARS_SOURCE_DIR) + "/data/demo/davuz.cnf"));
        app_ = std::make_unique<TGearApp>(term_, speaker_);
        TWorkFiles& files = app_->State.WorkFiles;
        files.MachineTitle = "M200 N17";
        files.DictionaryFile = "17.dat";
        files.ArchiveFile = "17.ar";
        LoadDefaultSettings(app_->State.MachineSettings);
        LoadSettings(app_->State.MachineSettings);
    }
    ~GearAppCalculationTest() override { app_.reset(); }

    void Run() { EXPECT_TRUE(tvtest::RunScript(*app_)); }
    std::vector<TSelectDialog*> Windows() const {
        std::vector<TSelectDialog*> out;
        for (const auto& v : Desktop->Views())
            if (auto* w = dynamic_cast<TSelectDialog*>(v.get())) out.push_back(w);
        return out;
    }
    std::string Screen() const {
        std::string s;
        for (const std::string& r : term_.Rows()) s += r + "\n";
        return s;
    }
    bool Shows(std::string_view text) const { return Screen().find(text) != std::string::npos; }
    // Whether the status line went out with the text at some flush.
    bool StatusShowed(std::string_view text) const {
        for (const std::string& r : term_.StatusRows)
            if (r.find(text) != std::string::npos) return true;
        return false;
    }
    int Signals(TSignal s) const {
        int n = 0;
        for (const auto& played : speaker_.Played) n += played == SignalTones(s);
        return n;
    }

    TScratchDir dir_;
    TWatchedTerminal term_{80, 25};
    TRecordingSpeaker speaker_;
    std::unique_ptr<TGearApp> app_;
};

TEST_F(GearAppCalculationTest, InputAndCalculateGoesOnAfterACancelledDialog) {
    bool dialogShown = false;
    term_.Key(kbAltF7).Then([&] { dialogShown = Shows("Введите исходные данные:"); }).Key(kbEsc);
    Run();
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(Signals(TSignal::SignalStart), 1);
    EXPECT_EQ(Signals(TSignal::SignalReady), 1);
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_EQ(Windows()[0]->Mode, lmResults);
    EXPECT_TRUE(Shows("Результаты(выбоp) :M200 N17"));
    EXPECT_TRUE(Shows("    0   0.00005980    50  37  45  58   0.70881226     95    95"));
    EXPECT_EQ(app_->State.WorkFiles.ListFile, "12345.ar");  // restored after the search
    EXPECT_EQ(app_->State.StatusPhase, spIdle);
}

TEST_F(GearAppCalculationTest, TheStatusLineFollowsTheSearch) {
    term_.Key(kbAltF2);
    Run();
    ASSERT_EQ(Windows().size(), 1u);
    std::vector<std::string> rows = term_.StatusRows;
    EXPECT_TRUE(StatusShowed("Руки от клавиш - Hачинаю считать !!! │ ~ Руки от клавиш ~- Hачинаю считать !!!"));
    EXPECT_TRUE(StatusShowed("Hе нажимать клавиши - Считаю !!!  │  2%  ▓░░░░░░░░░░░░░░░░░░░░ Подобpали: 0"));
    EXPECT_TRUE(StatusShowed("100%     Еще немного !!"));
    // The count and the percent move: many distinct progress lines, and the
    // count grows to the number of trains found.
    int progress = 0;
    for (const std::string& r : rows) progress += r.find("Подобpали:") != std::string::npos;
    EXPECT_GT(progress, 30);
    EXPECT_TRUE(StatusShowed("Подобpали: " + std::to_string(app_->State.SearchProgress.Found)));
    EXPECT_NE(rows.back().find("Tab-выбоp окна"), std::string::npos) << rows.back();
}

// A search far shorter than a frame: its progress steps are drawn but not
// sent, while the start and the finish (over which the signals sound) and
// the window after it all reach the terminal.
TEST_F(GearAppCalculationTest, TheSearchsProgressReachesTheTerminalAtMostOnceAFrame) {
    term_.FlushMs = 0;
    int flushes = 0;
    term_.Then([&] { flushes = term_.Flushes; }).Key(kbAltF2);
    Run();
    ASSERT_EQ(Windows().size(), 1u);
    const std::vector<std::string>& rows = term_.StatusRows;
    int progress = 0;
    for (const std::string& r : rows) progress += r.find("Подобpали:") != std::string::npos;
    EXPECT_LE(progress, 1);
    EXPECT_TRUE(StatusShowed("Руки от клавиш - Hачинаю считать !!! │ ~ Руки от клавиш ~- Hачинаю считать !!!"));
    EXPECT_TRUE(StatusShowed("100%     Еще немного !!"));
    EXPECT_NE(rows.back().find("Tab-выбоp окна"), std::string::npos) << rows.back();
    // The start, the finish, the idle phase and the window's own loop turns:
    // a handful, where every step went out before.
    EXPECT_LT(term_.Flushes - flushes, 12);
}

// The window's first frame goes out as it opens, not at the next loop turn:
// what the search frees on its way back is not waited for.
TEST_F(GearAppCalculationTest, TheResultsWindowReachesTheTerminalAsItOpens) {
    WriteBytes("davuz.res", "    4   0.00001130    70  20  25  79   0.70886076     95    99\r\n");
    bool windowShown = false;
    std::string status;
    term_.Then([&] {
        app_->ProgramHost().OpenResults();
        windowShown = Shows("Результаты(выбоp) :M200 N17") &&
                      Shows("    4   0.00001130    70  20  25  79   0.70886076     95    99");
        status = term_.Row(24);
    });
    Run();
    EXPECT_TRUE(windowShown);
    EXPECT_NE(status.find("Tab-выбоp окна"), std::string::npos) << status;
}

TEST_F(GearAppCalculationTest, SuitableLinesThenTheQuestion) {
    // The archive holds one line of these settings and one of another angle.
    const std::string line = " 3.000     1    7.95775  15  30   0      4   0.00001130    70  20  25  79   0";
    WriteBytes("17.ar",
               line + "\r\n" + " 3.000     1    7.95775  16  30   0      4   0.00001130    70  20  25  79   0\r\n");
    struct Case {
        TKeyCode Command;
        bool Yes;
        std::size_t Windows;
    } cases[] = {{kbAltF6, false, 1}, {kbAltF8, false, 1}, {kbAltF6, true, 2}, {kbAltF8, true, 2}};
    for (const Case& c : cases) {
        std::filesystem::remove("temp.txt");
        bool asked = false;
        std::size_t suitableShown = 0;
        term_.Key(c.Command);
        if (c.Command == kbAltF8) term_.Key(kbEsc);  // the input dialog, cancelled
        term_.Then([&] {
            asked = Shows("Посчитаем ?");
            suitableShown = Windows().size();
        });
        term_.Key(c.Yes ? kbEnter : kbEsc);
        Run();
        EXPECT_TRUE(asked);
        EXPECT_EQ(suitableShown, 1u);
        const auto windows = Windows();
        ASSERT_EQ(windows.size(), c.Windows);
        EXPECT_EQ(windows[0]->Mode, lmSuitable);
        ASSERT_EQ(windows[0]->LineBox->Range, 1);
        EXPECT_EQ(windows[0]->LineBox->GetText(0, 255), line);
        EXPECT_EQ(std::filesystem::exists("temp.txt"), c.Yes);
        if (c.Yes) {
            EXPECT_EQ(windows[1]->Mode, lmResults);
        }
        for (TSelectDialog* w : windows) Destroy(w);
        DeleteDestroyedViews();
    }
}

TEST_F(GearAppCalculationTest, WithNoSettingsFileReadAChosenResultStillCarriesItsSettings) {
    app_->State.MachineSettings = TMachineSettings{};
    LoadDefaultSettings(app_->State.MachineSettings);
    app_->State.MachineSettings.Tolerance = Real48(1E-4L);
    ASSERT_TRUE(app_->State.MachineSettings.HeaderLine.empty());
    term_.Key(kbAltF2).Key(kbEnter).Key(kbEsc);  // the first result; no archiving
    Run();
    ASSERT_EQ(app_->State.SelectionLine.size(), 77u) << app_->State.SelectionLine;
    EXPECT_EQ(app_->State.SelectionLine.substr(0, 37), " 2.500     1    7.95775   9   0   0  ");
    // The sorted list's first line: a difference of 0 first.
    EXPECT_NE(("\r\n" + ReadBytes("davuz.res")).find("\r\n" + app_->State.SelectionLine.substr(37)), std::string::npos);
    EXPECT_EQ(app_->State.SelectionLine.substr(37, 5), "    0");
    EXPECT_EQ(ReadBytes("davuz.trn"), app_->State.SelectionLine + "\r\n");
}

TEST_F(GearAppCalculationTest, AResultsFileThatCannotBeWrittenIsNamedAndNotListed) {
    std::filesystem::create_directory("davuz.res");
    std::string box;
    term_.Key(kbAltF2).Then([&] { box = Screen(); }).Key(kbEnter);
    Run();
    EXPECT_NE(box.find("Не удалось записать файл davuz.res !!!"), std::string::npos) << box;
    EXPECT_TRUE(Windows().empty());
}

TEST_F(GearAppCalculationTest, AnArchiveThatCannotTakeTheLineIsNamedAfterTheAttentionSignal) {
    std::filesystem::create_directory("17.ar");
    std::string box;
    int attentionBefore = -1;
    term_.Key(kbAltF2).Key(kbEnter).Key(kbEnter).Then([&] {  // choose the first result, Yes
        box = Screen();
        attentionBefore = Signals(TSignal::SignalAttention);
    });
    term_.Key(kbEnter);
    Run();
    EXPECT_NE(box.find("Не удалось записать файл 17.ar !!!"), std::string::npos) << box;
    EXPECT_EQ(attentionBefore, 1);
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(ReadBytes("davuz.trn"), app_->State.SelectionLine + "\r\n");
}

TEST_F(GearAppCalculationTest, ArchiveCommandsAndTheInputDataCommand) {
    WriteBytes("17.ar", "an archive line\r\n");
    bool labelB = false;
    term_.Key(kbAltF4).Key(kbAltF1).Then([&] { labelB = Shows(" Парметр станка "); }).Type("4").Key(kbEnter);
    Run();
    EXPECT_TRUE(labelB);
    EXPECT_EQ(app_->State.MachineSettings.Module, 4);
    EXPECT_EQ(app_->State.MachineSettings.HeaderLine, " 4.000     1    7.95775  15  30   0 ");
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_EQ(Windows()[0]->Mode, lmArchive);
    // While the list was read, the status line said so.
    bool reading = false;
    for (const std::string& r : term_.StatusRows)
        reading = reading || r.find("Enter-выбоp окна, PageDown - выполнить,Esc(Hе выбpать)") != std::string::npos;
    EXPECT_TRUE(reading);

    app_->PutEvent(TEvent::Command(cmArchiveSearch));
    Run();
    ASSERT_EQ(Windows().size(), 2u);
    EXPECT_EQ(Windows()[1]->Mode, lmSuitable);
    EXPECT_EQ(ReadBytes("davuz.dop"), "an archive line\r\n");
}

TEST(FileWriteFailedText, NamesTheFile) {
    EXPECT_EQ(cp866::ToUtf8(FileWriteFailedText("temp.txt")), "\x03Не удалось записать файл temp.txt !!!");
    // A machine's archive named in UTF-8 on disk shows as its letters, not as
    // UTF-8 bytes read as code page 866.
    EXPECT_EQ(cp866::ToUtf8(FileWriteFailedText("Ст1.ar")), "\x03Не удалось записать файл Ст1.ar !!!");
}

}  // namespace
