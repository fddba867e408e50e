// The input-data dialog on a headless screen: its layout and focus, its keys
// and mouse, its passes with their messages, and what it leaves in the
// settings and the settings file.
#include "calc/input_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calc/settings.h"
#include "platform/cp866.h"
#include "tests/support/process_limits.h"
#include "tests/support/scratch_dir.h"
#include "tests/tv/tv_harness.h"
#include "tv/controls/input_line.h"

using tvtest::Utf8;

namespace {

// Records what the dialog asks of the program, in order; boxes close at once.
struct TRecordingHost : TSilentHost {
    std::vector<std::string> Calls;
    void PlaySignal(TSignal signal) override {
        Calls.push_back(signal == TSignal::SignalAttention ? "attention" : "other signal");
    }
    std::uint16_t MessageBox(std::string_view text, std::uint16_t options) override {
        Calls.push_back("box " + std::to_string(options) + " " + Utf8(text));
        return cmOK;
    }
};

std::string ErrorBox(std::string_view message) { return "box 1025 " + Utf8("\x03") + Utf8(message); }

class InputDialogTest : public ::testing::Test {
protected:
    InputDialogTest() {
        LoadDefaultSettings(settings_);
        before_ = settings_;
    }

    void Run(const TInputLabels& labels = kCalculationLabels) {
        RunInputDialog(labels, host_, settings_, "davuz.cnf");
        EXPECT_TRUE(f_.Term.ScriptDone());
    }

    TScratchDir dir_;
    tvtest::TFixture f_{80, 25};
    TRecordingHost host_;
    TMachineSettings settings_;
    TMachineSettings before_;
};

TEST_F(InputDialogTest, LayoutAndLabelSets) {
    // Screen rows 4..20, columns 10..69: the dialog at (10, 3)-(70, 20) of
    // the desktop. The input lines show two characters less than their width.
    const std::vector<std::string> expected = {
        "╔═[■]════════════ Введите исходные данные: ════════════════╗",
        "║                                                          ║",
        "║ Модуль                         2.500                     ║",
        "║                                                          ║",
        "║ Число заходов фpезы                1                     ║",
        "║                                                          ║",
        "║ Параметр станка                  7.9577►                 ║",
        "║                                                          ║",
        "║ Угол наклона (в гpадусах)       9  :    0  :    0        ║",
        "║                                                          ║",
        "║ Резеpв                          2.5000                   ║",
        "║                                                          ║",
        "║ Погpешность                   0.0000005►                 ║",
        "║                                                          ║",
        "║                   Далее ▄    Отменить ▄                  ║",
        "║                   ▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀▀                  ║",
        "╚══════════════════════════════════════════════════════════╝",
    };
    for (const TInputLabels* labels : {&kCalculationLabels, &kInputDataLabels}) {
        std::vector<std::string> rows;
        std::uint8_t moduleText = 0, startsText = 0;
        f_.Term
            .Then([&] {
                for (int y = 4; y <= 20; ++y) {
                    const std::string row = f_.Term.Row(y);
                    // Ten shade characters of three bytes each on the left.
                    rows.push_back(row.substr(30, row.size() - 60));
                }
                moduleText = f_.Term.AttrAt(43, 6);
                startsText = f_.Term.AttrAt(46, 8);
            })
            .Key(kbEsc);
        Run(*labels);
        std::vector<std::string> want = expected;
        if (labels == &kInputDataLabels) want[6] = "║ Парметр станка                   7.9577►                 ║";
        EXPECT_EQ(rows, want);
        // The module's text is selected, so that typing replaces it.
        auto entry = [](TPalette p, int i) { return std::uint8_t(p[std::size_t(i - 1)]); };
        EXPECT_EQ(moduleText, entry(palettes::App, entry(palettes::Dialog, entry(palettes::InputLine, 3))));
        EXPECT_NE(moduleText, startsText);
    }
}

TEST_F(InputDialogTest, OpensOnTheModuleWithItsTextSelected) {
    THelpCtx ctx = 0;
    f_.Term.Then([&] { ctx = TView::TopView()->GetHelpCtx(); }).Type("3").Key(kbEnter);
    Run();
    EXPECT_EQ(ctx, hcInputDialog);
    EXPECT_TRUE(host_.Calls.empty());
    EXPECT_EQ(settings_.Module, 3);
    EXPECT_EQ(settings_.HeaderLine, " 3.000     1    7.95775   9   0   0 ");
}

TEST_F(InputDialogTest, DownAndUpMoveLikeTabAndShiftTab) {
    // Down twice: the parameter; Up once: the starts.
    f_.Term.Key(kbDown).Key(kbDown).Key(kbUp).Type("4").Key(kbDown).Key(kbDown).Key(kbDown).Type("30").Key(kbEnter);
    Run();
    EXPECT_EQ(settings_.Starts, 4);
    EXPECT_EQ(settings_.Minutes, 30);
    EXPECT_EQ(settings_.Module, 2.5);
}

TEST_F(InputDialogTest, RightAndMiddleClicksDoNothing) {
    // The cancel button sits at screen columns 39..50, row 18.
    f_.Term.Click(42, 18, kMouseRight).Click(42, 18, kMouseMiddle).Type("4").Key(kbEnter);
    Run();
    EXPECT_EQ(settings_.Module, 4);
}

TEST_F(InputDialogTest, FailedPassesKeepTheTextsAndShowTheirMessagesInOrder) {
    std::string degreesShown, moduleShown;
    f_.Term
        .Type("abc")  // module
        .Key(kbTab)
        .Key(kbTab)
        .Key(kbTab)
        .Type("0")  // degrees
        .Key(kbTab)
        .Type("75")    // minutes
        .Key(kbEnter)  // pass 1: degrees and minutes messages
        .Then([&] {
            degreesShown = f_.Term.Row(12);
            moduleShown = f_.Term.Row(6);
        })
        .Type("10")  // the degrees field has the focus again
        .Key(kbTab)
        .Type("5")     // minutes
        .Key(kbEnter)  // pass 2: the module is still "abc"
        .Key(kbEsc);   // the module has the focus: cancel
    Run();
    EXPECT_EQ(host_.Calls,
              (std::vector<std::string>{"attention", ErrorBox(kDegreesMessage), "attention", ErrorBox(kMinutesMessage),
                                        "attention", ErrorBox(kInputErrorMessage)}));
    EXPECT_NE(moduleShown.find("abc"), std::string::npos) << moduleShown;
    EXPECT_NE(degreesShown.find("0    :  75"), std::string::npos) << degreesShown;
    // Cancel after failed passes: the settings as before, the file rewritten from them.
    EXPECT_EQ(settings_.Module, before_.Module);
    EXPECT_EQ(settings_.Degrees, before_.Degrees);
    EXPECT_EQ(settings_.Minutes, before_.Minutes);
    EXPECT_EQ(ReadBytes("davuz.cnf"), SettingsValuesLine(before_) + "\r\n" + SettingsHeaderLine(before_) + "\r\n");
}

TEST_F(InputDialogTest, ValueTooLargeForItsFieldIsNotANumber) {
    f_.Term.Type("1E400").Key(kbEnter).Key(kbEsc);
    Run();
    EXPECT_EQ(host_.Calls, (std::vector<std::string>{"attention", ErrorBox(kInputErrorMessage)}));
    EXPECT_EQ(settings_.Module, 2.5);
}

TEST_F(InputDialogTest, AcceptedValuesAreSavedAndReadBack) {
    settings_.AngleDeg = 0;  // stale: the file keeps the angle from before the dialog
    f_.Term.Type("3")
        .Key(kbTab)
        .Key(kbTab)
        .Type("7.95775")
        .Key(kbTab)
        .Type("15")
        .Key(kbTab)
        .Type("30")
        .Key(kbTab)
        .Key(kbTab)
        .Type("12345")
        .Key(kbTab)
        .Type("0.0001")
        .Key(kbEnter);
    Run();
    EXPECT_TRUE(host_.Calls.empty());
    EXPECT_EQ(settings_.Module, 3);
    EXPECT_EQ(settings_.Degrees, 15);
    EXPECT_EQ(settings_.Minutes, 30);
    EXPECT_EQ(settings_.AngleDeg, 15.5);
    EXPECT_NEAR(settings_.Ratio, 0.708872062, 1E-9);
    EXPECT_EQ(settings_.Tolerance, Real48(1E-4L));
    EXPECT_EQ(settings_.HeaderLine, " 3.000     1    7.95775  15  30   0 ");
    const std::string file = ReadBytes("davuz.cnf");
    EXPECT_EQ(file.substr(file.find("\r\n") + 2), settings_.HeaderLine + "\r\n");
    // Field 7 of line 1 is the angle held when the file was written.
    EXPECT_NE(file.find(" 0  0.00000000000000E+0000 "), std::string::npos) << file;
}

TEST_F(InputDialogTest, CancelRewritesTheFileFromUnchangedSettings) {
    ASSERT_FALSE(std::filesystem::exists("davuz.cnf"));
    f_.Term.Type("9").Key(kbEsc);
    Run();
    EXPECT_EQ(settings_.Module, 2.5);
    EXPECT_EQ(settings_.HeaderLine, " 2.500     1    7.95775   9   0   0 ");
    EXPECT_TRUE(std::filesystem::exists("davuz.cnf"));
}

TEST_F(InputDialogTest, SettingsFileThatCannotBeCreatedSkipsTheReload) {
    std::filesystem::create_directory("davuz.cnf");
    settings_.HeaderLine = " 2.500     1    7.95775   9   0   0 ";
    f_.Term.Type("4").Key(kbEnter);
    Run();
    EXPECT_EQ(settings_.Module, 4);
    // Not the old settings' line: a result chosen now carries these settings.
    EXPECT_EQ(settings_.HeaderLine, " 4.000     1    7.95775   9   0   0 ");
    EXPECT_NEAR(settings_.Ratio, 0.497946545669559 * 2.5 / 4, 1E-12);
}

TEST_F(InputDialogTest, ASaveThatFailsKeepsTheFileAndTheValuesAndSaysSo) {
    WriteBytes("davuz.cnf", "old\r\nline\r\n");
    f_.Term.Type("4").Key(kbEnter);
    {
        TFileSizeLimit limit(100);  // the file is 200 bytes
        Run();
    }
    EXPECT_EQ(ReadBytes("davuz.cnf"), "old\r\nline\r\n");
    EXPECT_EQ(settings_.Module, 4);
    EXPECT_EQ(settings_.Starts, 1);
    EXPECT_EQ(settings_.HeaderLine, " 4.000     1    7.95775   9   0   0 ");
    EXPECT_NEAR(settings_.Ratio, 0.497946545669559 * 2.5 / 4, 1E-12);
    EXPECT_EQ(host_.Calls,
              (std::vector<std::string>{"attention", ErrorBox("Не удалось записать файл davuz.cnf !!!"_cp)}));
}

TEST(ShowNotice, KindsAndTheirBoxes) {
    struct Case {
        std::uint8_t Kind;
        std::vector<std::string> Calls;
    } cases[] = {
        {1, {"attention", "box 1026 " + Utf8("\x03text")}},
        {2, {"attention", "box 1025 " + Utf8("\x03text")}},
        {3, {"attention", "box 1025 " + Utf8("\x03text")}},
        {0, {"attention"}},
        {4, {"attention"}},
    };
    for (const Case& c : cases) {
        TRecordingHost host;
        ShowNotice(host, static_cast<TNoticeKind>(c.Kind), "text");
        EXPECT_EQ(host.Calls, c.Calls) << int(c.Kind);
    }
}

}  // namespace
