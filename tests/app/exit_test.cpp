// The exit request's two questions and two explanations, erasing the
// transfer file, and the mouse buttons the program ignores.
#include <gtest/gtest.h>

#include "app/gear_commands.h"
#include "app/gear_texts.h"
#include "app/signals.h"
#include "tests/app/gear_fixture.h"
#include "tv/gadgets/calculator.h"

using namespace apptest;

namespace {

// The explanations carry the title "Confirm", whereas the questions come under "Information"; the
// box comparison covers the title as well.
TBoxSeen Confirm(std::string_view text) { return {"Confirm", std::string(text)}; }

// A 77-character hand-off line whose gears (columns 59-73) are "30  40  50  60 ".
std::string HandOffLine() {
    std::string line =
        "  2.500     1    7.95775   9   0   0  "
        "    0   0.00000012   ";
    // Pads or cuts the line to 58 characters whatever the literals above add up to, so that the
    // gears start in column 59. The 15 characters added next fill columns 59-73.
    line.resize(58, ' ');
    line += " 30  40  50  60";
    line += "  0";
    return line;
}

struct TExitCase {
    const char* Name;
    std::string Transfer;  // bytes written after start-up; "<none>": the file removed
    // What the texts are expected to say, not whether the file has no bytes: a lone line end
    // counts as empty, while "short" does not, although it has no gears to show.
    bool Empty;
    std::string Gears;
};

class ExitRequest : public ::testing::TestWithParam<TExitCase> {};

// Asks to exit three times: No by Alt+N, No by Esc, then Yes. Both refusals lead to the
// explanation and back to the running program; only Yes plays the signal and ends the loop.
TEST_P(ExitRequest, NoExplainsAndYesSignalsAndQuits) {
    const TExitCase& c = GetParam();
    TGearFixture f;
    f.CloseAbout().Close().Close();
    // The file is changed from the script because start-up empties davuz.trn; bytes written before
    // Run would be lost.
    f.Term.Then([&] {
        if (c.Transfer == "<none>")
            std::filesystem::remove("davuz.trn");
        else
            WriteBytes("davuz.trn", c.Transfer);
    });
    f.Term.Key(kbAltX);
    f.Close(kbAltN).Close();  // No, then the explanation
    f.Term.Key(kbAltX);
    f.Close(kbEsc).Close();  // Esc counts as No
    // The one signal so far comes from start-up, so the signal of the exit itself is found at
    // index 1 below.
    f.Term.Then([&] { EXPECT_TRUE(f.Speaker.Played.size() == 1u) << "no signal before Yes"; });
    f.Term.Key(kbAltX);
    f.Close(kbAltY);
    EXPECT_FALSE(f.Run({"17", "M200"})) << "the program quits";

    const TBoxSeen question = Info(ExitQuestionText(c.Empty, c.Gears));
    const TBoxSeen explanation = Confirm(ExitExplanationText(c.Empty, c.Gears));
    // Four boxes from start-up, question and explanation twice, and the last question: 4 + 2 + 2 +
    // 1 = 9.
    ASSERT_EQ(f.Boxes.size(), 9u);
    EXPECT_EQ(f.Boxes[4], question);
    EXPECT_EQ(f.Boxes[5], explanation);
    EXPECT_EQ(f.Boxes[6], question);
    EXPECT_EQ(f.Boxes[7], explanation);
    EXPECT_EQ(f.Boxes[8], question);
    ASSERT_EQ(f.Speaker.Played.size(), 2u);
    EXPECT_EQ(f.Speaker.Played[1], SignalAttentionTones());
}

// "HandOff" expects the 15 characters of columns 59-73 with their leading blank. "ShortLine" ends
// before column 59, so its gears are an empty string.
INSTANTIATE_TEST_SUITE_P(Transfer, ExitRequest,
                         ::testing::Values(TExitCase{"EmptiedAtStart", "", true, ""},
                                           TExitCase{"Missing", "<none>", true, ""},
                                           TExitCase{"CancelledSelection", "\r\n", true, ""},
                                           TExitCase{"HandOff", HandOffLine() + "\r\n", false, " 30  40  50  60"},
                                           TExitCase{"ShortLine", "short\r\n", false, ""}),
                         [](const auto& tp) { return std::string(tp.param.Name); });

TEST(ExitRequest, TheQuestionIsOffTheScreenWhileTheSignalPlays) {
    TGearFixture f;
    TScreenSpy spy(f.Term);
    f.CloseAbout().Close().Close();
    // The spy takes over only after start-up, so the start-up signal goes to the fixture's speaker
    // and the single screen noted belongs to the exit.
    f.Term.Then([&] { f.App->ProgramHost().UseSpeaker(&spy); }).Key(kbAltX);
    f.Close(kbAltY);
    EXPECT_FALSE(f.Run({"17", "M200"}));
    ASSERT_EQ(spy.Screens.size(), 1u);
    for (const std::string& row : spy.Screens[0]) EXPECT_EQ(row.find("Выходим ?"), std::string::npos) << row;
}

// In these texts \x03 centres the line that follows it and \r starts a new one. The gears go in as
// they are, on a line of their own.
TEST(ExitRequest, TextsOfTheFourBoxes) {
    EXPECT_EQ(ExitQuestionText(true, ""),
              "\x03Hичего не пеpедаем\r\x03 в основную пpогpамму!!!\r\x03\r\x03 Выходим ?"_cp);
    EXPECT_EQ(ExitQuestionText(false, " 30  40  50  60"),
              "\x03Пеpедаем в основную пpогpамму:\r\x03Шестеpенки\r\x03 30  40  50  60\r\x03 Выходим ?"_cp);
    EXPECT_EQ(ExitExplanationText(true, ""),
              "\x03Чтобы что-то пеpедать\r\x03 в основную пpогpамму надо в\r\x03 аpхиве или в pасчете "
              "использовать \"Выбpать\" для выхода из pежима !\r\x03"_cp);
    EXPECT_EQ(ExitExplanationText(false, "g"),
              "\x03Чтобы ничего не пеpедавать в основную пpогpамму -\r\x03необходимо выбpать в меню \"Опции\" и в "
              "них \"Cтеpеть файл davuz.trn\" !\r\x03g"_cp);
}

TEST(EraseTransfer, YesEmptiesTheFileAndNoKeepsIt) {
    TGearFixture f;
    f.CloseAbout().Close().Close();
    // Written after start-up, which would have emptied the file.
    f.Term.Then([] { WriteBytes("davuz.trn", "line\r\n"); });
    const auto erase = [&] { f.App->PutEvent(TEvent::Command(cmEraseTransfer)); };
    f.Term.Then(erase);
    f.Close(kbAltN);
    // Read inside the script, between two requests, because after Run only the result of the last
    // answer could be seen.
    f.Term.Then([] { EXPECT_EQ(ReadBytes("davuz.trn"), "line\r\n"); });
    f.Term.Then(erase);
    f.Close(kbEsc);
    f.Term.Then([] { EXPECT_EQ(ReadBytes("davuz.trn"), "line\r\n"); });
    f.Term.Then(erase);
    f.Close(kbAltY);
    EXPECT_TRUE(f.Run({"17", "M200"}));
    EXPECT_EQ(ReadBytes("davuz.trn"), "");
    ASSERT_EQ(f.Boxes.size(), 7u);
    for (std::size_t i = 4; i < 7; ++i) EXPECT_EQ(f.Boxes[i], Info(EraseTransferText()));
    EXPECT_EQ(EraseTransferText(), "\x03Вы увеpены, что не хотите\r\x03 ничего пеpедать в основную пpогpамму ?"_cp);
}

TEST(EraseTransfer, AFileThatCannotBeEmptiedIsToldOf) {
    TGearFixture f;
    f.CloseAbout().Close().Close();
    f.Term.Then([&] {
        std::filesystem::remove("davuz.trn");
        // A directory under the file's name cannot be opened for writing, whatever rights the user
        // running the test has.
        std::filesystem::create_directory("davuz.trn");
        f.App->PutEvent(TEvent::Command(cmEraseTransfer));
    });
    f.Close(kbAltY).Close();
    EXPECT_TRUE(f.Run({"17", "M200"}));
    ASSERT_EQ(f.Boxes.size(), 6u);
    EXPECT_EQ(f.Boxes[4], Info(EraseTransferText()));
    EXPECT_EQ(f.Boxes[5], (TBoxSeen{"Error", Cat({"\x03", "Не удалось записать файл davuz.trn !!!"_cp})}));
    // The last signal played is the attention signal, so the failure is heard as well as shown.
    EXPECT_EQ(f.Speaker.Played.back(), SignalAttentionTones());
}

// The menu bar and the status line look at the button themselves; a window's
// close icon and a box's buttons rely on the program's filter.
TEST(Mouse, OnlyTheLeftButtonAloneActs) {
    TGearFixture f;
    f.CloseAbout().Close().Close();
    // "Выход " on the menu bar is at column 46; right, middle and both buttons do nothing.
    f.Term.Click(47, 0, kMouseRight).Click(47, 0, kMouseMiddle).Click(47, 0, kMouseLeft | kMouseRight);
    f.Term.Click(3, 24, kMouseRight);  // "F9:Меню" on the status line
    // With no modal view open, the top view is the application itself, which shows that none of
    // the clicks so far opened a box.
    f.Term.Then([&] { EXPECT_EQ(TView::TopView(), f.App.get()); });
    // The calculator's close icon [■] at (28, 5).
    f.Term.Then([&] { f.App->PutEvent(TEvent::Command(cmCalculator)); });
    f.Term.Click(28, 5, kMouseRight).Click(28, 5, kMouseMiddle).Click(28, 5, kMouseLeft | kMouseRight);
    // A window that is not modal is looked for through Desktop->Current, since TopView would not
    // give it.
    f.Term.Then([&] { EXPECT_NE(dynamic_cast<TCalculator*>(Desktop->Current), nullptr) << "the window stays"; });
    f.Term.Click(28, 5);
    f.Term.Then([&] { EXPECT_EQ(dynamic_cast<TCalculator*>(Desktop->Current), nullptr) << "closed by the left"; });
    // The exit question's Yes at (33, 14).
    f.Term.Click(47, 0);
    f.Term.Click(33, 14, kMouseRight).Click(33, 14, kMouseMiddle).Click(33, 14, kMouseLeft | kMouseRight);
    // Notes the box without answering it; Close would also press Enter, and then the left click
    // below would no longer be what answers.
    f.Term.Then([&] { f.Boxes.push_back(TopBox()); });
    f.Term.Click(33, 14);
    EXPECT_FALSE(f.Run({"17", "M200"})) << "the left button's Yes quits";
    ASSERT_EQ(f.Boxes.size(), 5u);
    EXPECT_EQ(f.Boxes[4], Info(ExitQuestionText(true, ""))) << "the question stays";
}

}  // namespace
