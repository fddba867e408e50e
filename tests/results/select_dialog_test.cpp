// The selection window on a headless screen: its layout in each mode, the
// choice into SelectionLine with the transfer file following it, the archive
// question of results, closing in its three ways, and several windows at once.
#include "results/select_dialog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/status_phase.h"
#include "results/transfer.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/unprivileged.h"
#include "tests/tv/tv_harness.h"

using tvtest::Utf8;

namespace {

// 36 characters, of which an archive line takes the first 35; the last blank is dropped.
const std::string kHeader = " 3.000     1    7.95775  15  30   0 ";
// Result lines as the search writes them (62 characters).
const std::string kResultA = "    4   0.00001130    70  20  25  79   0.70886076     95    99";
// The first field is padded with blanks, so plain byte order is also numeric order: C with 0, then
// A with 4, then B with 24.
const std::string kResultB = "   24   0.00003356    40  40  37  61   0.70890563    101    77";
const std::string kResultC = "    0   0.00000012    35  33  41  40   0.70426829     76    73";

// Holds all that a selection window works on, so a test opens a window, queues keys and mouse
// actions on f_.Term, and plays them with Run. Afterwards it reads the outcome from selection_ and
// from the files in the scratch directory.
class SelectDialogTest : public ::testing::Test {
protected:
    SelectDialogTest() {
        files_.MachineTitle = "M200 N17";
        files_.ArchiveFile = "17.ar";
        settings_.HeaderLine = kHeader;
        // The limit for the suitable lines: the errors of results A and B lie below 0.0001.
        settings_.Tolerance = Real48(1E-4L);
    }

    TSelectDialog* Open(ListMode mode) { return Open(mode, quiet_); }
    TSelectDialog* Open(ListMode mode, TProgramHost& host) {
        // The window works on the fixture's own objects, which is why a test can change settings_
        // while it is open and find the choice in selection_ afterwards.
        return OpenSelection(mode, files_, settings_, selection_, host);
    }
    // Plays what has been queued so far. A window the script does not close stays open, and a
    // second Run can go on with it.
    void Run() { EXPECT_TRUE(tvtest::RunScript(*f_.App)); }
    int Windows() const {
        int n = 0;
        // The cast picks out selection windows, so other views on the desktop do not count.
        for (const auto& v : Desktop->Views()) n += dynamic_cast<TSelectDialog*>(v.get()) != nullptr;
        return n;
    }
    // Built here by hand rather than with ArchiveLineOf, so the expected text does not depend on
    // the code under test. The 40 characters of the result end with the first digit of its ratio.
    static std::string ArchiveLine(const std::string& result) {
        return kHeader.substr(0, 35) + "  " + result.substr(0, 40);
    }

    // Declared first, so the directory is there before the other members are built and is removed
    // after they are gone.
    TScratchDir dir_;
    tvtest::TFixture f_{80, 25};
    TWorkFiles files_;
    TMachineSettings settings_;
    // Neither empty nor a line of any list, so a test can tell a kept selection from an emptied or
    // a chosen one.
    std::string selection_ = "stale line";
    TSilentHost quiet_;
};

TEST_F(SelectDialogTest, ResultsWindowLayoutSortedAndDistinct) {
    // Out of order and with A twice: the window must show C, A, B, each once.
    WriteBytes("davuz.res", kResultB + "\r\n" + kResultA + "\r\n" + kResultC + "\r\n" + kResultA + "\r\n");
    TSelectDialog* w = Open(lmResults);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(files_.ListFile, "davuz.res");
    EXPECT_EQ(w->HelpCtx, hcSelectWindow);
    EXPECT_EQ(w->Current, w->LineBox);
    std::vector<std::string> rows;
    // The screen is copied while the script runs, with the window open; no key follows, so it is
    // not closed.
    f_.Term.Then([&] { rows = f_.Term.Rows(); });
    Run();
    // 77 columns inside, two for the frame and one for the shadow fill the 80 of the screen.
    const std::string blank(77, ' ');
    std::vector<std::string> expected = {
        "╔═[■]════════════════════ Результаты(выбоp) :M200 N17 ════════════════════════╗░",
        "║ Разность             Ведущие Ведомые                Суммы :                 ║░",
        "║ сумм     Погpешность  n1  n3  n2  n4  Результат     1     2                 ║░",
        "║ " + kResultC + "              ║░",
        "║ " + kResultA + "              ║░",
        "║ " + kResultB + "              ║░",
    };
    for (int i = 0; i < 11; ++i) expected.push_back("║" + blank + "║░");
    expected.push_back("║                      Выбpать   ▄             Hе выбpать  ▄                  ║░");
    expected.push_back("║                    ▀▀▀▀▀▀▀▀▀▀▀▀▀             ▀▀▀▀▀▀▀▀▀▀▀▀▀                  ║░");
    expected.push_back("╚═════════════════════════════════════════════════════════════════════════════╝░");
    ASSERT_EQ(rows.size(), 25u);
    // The window's top edge is on screen row 2, and its 20 rows end on row 21.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(rows[2 + i], expected[i]) << i;
}

TEST_F(SelectDialogTest, HeaderLinesOfTheArchiveModes) {
    for (ListMode mode : {lmArchive, lmSuitable}) {
        // No archive exists here; each mode still opens a window, with its title and headings.
        ASSERT_NE(Open(mode), nullptr);
        std::vector<std::string> rows;
        f_.Term.Then([&] { rows = f_.Term.Rows(); }).Key(kbEsc);
        Run();
        const std::string title = mode == lmArchive ? "Аpхив(выбоp) :M200 N17" : "Аpхив(выбоp подходящих) :M200 N17";
        EXPECT_NE(rows[2].find(" " + title + " "), std::string::npos) << rows[2];
        // The padding is counted from the text before Utf8 converts it, while its size still
        // equals its columns; the converted text may take more bytes.
        EXPECT_EQ(rows[3],
                  "║ " + Utf8(SelectHeaderLine1(mode)) + std::string(76 - SelectHeaderLine1(mode).size(), ' ') + "║░");
        EXPECT_EQ(rows[4], "║ Модуль заходов  станка   гp:мин:сек Разность Погpешность  n1  n3  n2  n4    ║░");
        EXPECT_EQ(Windows(), 0);
    }
}

TEST_F(SelectDialogTest, EnterChoosesAResultAndYesArchivesIt) {
    WriteBytes("davuz.res", kResultA + "\r\n" + kResultB + "\r\n");
    ASSERT_NE(Open(lmResults), nullptr);
    std::string question;
    // Down moves to B, the second line in sorted order. The first Enter chooses it and brings up
    // the question, which is read off the screen before the second Enter answers.
    f_.Term.Key(kbDown)
        .Key(kbEnter)
        .Then([&] {
            for (const std::string& r : f_.Term.Rows()) question += r + "\n";
        })
        .Key(kbEnter);  // Yes is the box's default button
    Run();
    const std::string chosen = ArchiveLine(kResultB);
    ASSERT_EQ(chosen.size(), 77u);
    // The gear numbers begin at 58: 35 of the header, 2 blanks, then 21 characters into the
    // result.
    EXPECT_EQ(chosen.substr(58, 15), " 40  40  37  61");
    EXPECT_NE(question.find("Занести данные в аpхив ?"), std::string::npos) << question;
    EXPECT_EQ(selection_, chosen);
    EXPECT_EQ(ReadBytes("davuz.trn"), chosen + "\r\n");
    EXPECT_EQ(ReadBytes("17.ar"), chosen + "\r\n");
    EXPECT_EQ(Windows(), 0);
}

// What the program is told of a file the window could not write.
struct TFailuresSeen : TSilentHost {
    std::vector<std::string> Names;
    // The name is copied into a string, since the view need not stay valid after the call.
    void FileWriteFailed(std::string_view name) override { Names.emplace_back(name); }
};

TEST_F(SelectDialogTest, AnArchiveThatCannotTakeTheLineIsToldOf) {
    WriteBytes("davuz.res", kResultA + "\r\n");
    // A directory under the archive's name makes the append fail without any change of
    // permissions.
    std::filesystem::create_directory("17.ar");
    TFailuresSeen seen;
    ASSERT_NE(Open(lmResults, seen), nullptr);
    f_.Term.Key(kbEnter).Key(kbEnter);  // choose, Yes
    Run();
    EXPECT_EQ(seen.Names, std::vector<std::string>{"17.ar"});
    EXPECT_EQ(ReadBytes("davuz.trn"), ArchiveLine(kResultA) + "\r\n");  // handed over all the same
    EXPECT_EQ(Windows(), 0);
}

TEST_F(SelectDialogTest, AWorkingCopyThatCannotBeWrittenIsToldOfAndListsNothing) {
    // The stale copy holds a line that would suit, so listing it by mistake would give a Range of
    // 1 instead of 0.
    const std::string line = ArchiveLine(kResultA);
    WriteBytes("17.ar", line + "\r\n");
    // A copy from before, left read-only: it would list lines of another time.
    WriteBytes("davuz.dop", line + "\r\n");
    ::chmod("davuz.dop", 0444);
    HandOver(dir_.Path());
    // Run without privileges because root could write the read-only copy. The outcome is returned
    // as a number: 0 is right, 1 means no window, 2 a wrong report or a list that is not empty.
    const int r = RunUnprivileged([&] {
        TFailuresSeen seen;
        TSelectDialog* w = Open(lmSuitable, seen);
        if (!w) return 1;
        const bool right = seen.Names == std::vector<std::string>{"davuz.dop"} && w->LineBox->Range == 0;
        return right ? 0 : 2;
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(ReadBytes("davuz.dop"), line + "\r\n");
}

TEST_F(SelectDialogTest, AResultKeepsTheSettingsItWasFoundFor) {
    // New settings entered while the results window stays open: its lines
    // were found for the old ones, and a chosen line carries those.
    WriteBytes("davuz.res", kResultA + "\r\n");
    ASSERT_NE(Open(lmResults), nullptr);
    f_.Term.Then([&] { settings_.HeaderLine = " 4.000     1    7.95775  15  30   0 "; })
        .Key(kbEnter)
        .Key(kbEnter);  // Yes: archived
    Run();
    EXPECT_EQ(selection_, ArchiveLine(kResultA));
    EXPECT_EQ(ReadBytes("17.ar"), ArchiveLine(kResultA) + "\r\n");
}

TEST_F(SelectDialogTest, NoToTheQuestionStillHandsTheLineOver) {
    WriteBytes("davuz.res", kResultA + "\r\n");
    ASSERT_NE(Open(lmResults), nullptr);
    // Esc at the question counts as No: the line is still selected and handed over, and no archive
    // is created.
    f_.Term.Key(kbEnter).Key(kbEsc);
    Run();
    EXPECT_EQ(selection_, ArchiveLine(kResultA));
    EXPECT_EQ(ReadBytes("davuz.trn"), ArchiveLine(kResultA) + "\r\n");
    EXPECT_EQ(ReadBytes("17.ar"), "<missing>");
    EXPECT_EQ(Windows(), 0);
}

TEST_F(SelectDialogTest, ArchiveLinesAreHandedOverUnchangedWithoutAQuestion) {
    const std::string line1 = ArchiveLine(kResultA), line2 = ArchiveLine(kResultB);
    // Written in the opposite of sorted order, so that End, which goes to the last line listed,
    // lands on line2 although it comes first in the file.
    WriteBytes("17.ar", line2 + "\r\n" + line1 + "\r\n");
    for (ListMode mode : {lmArchive, lmSuitable}) {
        ASSERT_NE(Open(mode), nullptr);
        f_.Term.Key(kbEnd).Key(kbEnter);  // no box follows: the script ends with the window closed
        Run();
        EXPECT_EQ(selection_, line2);
        EXPECT_EQ(ReadBytes("davuz.trn"), line2 + "\r\n");
        EXPECT_EQ(ReadBytes("17.ar"), line2 + "\r\n" + line1 + "\r\n");
        EXPECT_EQ(Windows(), 0);
    }
    EXPECT_EQ(files_.ListFile, "davuz.dop");
    // The working copy keeps the archive's order; sorting affects only what the window lists.
    EXPECT_EQ(ReadBytes("davuz.dop"), line2 + "\r\n" + line1 + "\r\n");
}

TEST_F(SelectDialogTest, SuitableLinesOnly) {
    TMachineSettings other = settings_;
    const std::string suits = ArchiveLine(kResultA);  // error 0.00001130
    std::string worse = kResultA;
    // The error field starts at character 8 and is 10 wide. 0.00020000 is above the tolerance of
    // 0.0001, so this line must be left out.
    worse.replace(8, 10, "0.00020000");
    const std::string tooLarge = ArchiveLine(worse);
    const std::string otherAngle = " 3.000     1    7.95775  15  31   0   " + kResultA.substr(0, 40);
    WriteBytes("17.ar", tooLarge + "\r\n" + suits + "\r\n" + otherAngle + "\r\n");
    TSelectDialog* w = Open(lmSuitable);
    ASSERT_NE(w, nullptr);
    // Range is the number of lines listed: one of the three in the archive.
    ASSERT_EQ(w->LineBox->Range, 1);
    EXPECT_EQ(w->LineBox->GetText(0, 255), suits);
    f_.Term.Key(kbEsc);
    Run();

    settings_.HeaderLine.clear();  // no settings file read yet: nothing suits
    w = Open(lmSuitable);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->LineBox->Range, 0);
    f_.Term.Key(kbEsc);
    Run();
}

TEST_F(SelectDialogTest, ChooseOnAnEmptyListKeepsTheSelection) {
    ASSERT_NE(Open(lmArchive), nullptr);  // no archive yet
    // With no line to choose, the button still closes the window, and the transfer file is written
    // with the selection as it was.
    f_.Term.Key(kbEnter);
    Run();
    EXPECT_EQ(selection_, "stale line");
    EXPECT_EQ(ReadBytes("davuz.trn"), "stale line\r\n");
    EXPECT_EQ(Windows(), 0);
}

// Esc and the second button both mean no choice and empty the selection, while the close icon
// leaves it alone. The transfer file follows in each case; an empty selection gives a bare CR LF.
// The clicks aim at the second button's text on row 19 and at the icon in the top frame on row 2.
TEST_F(SelectDialogTest, CancelEmptiesTheSelectionAndTheCloseIconLeavesIt) {
    WriteBytes("17.ar", "a line\r\n");
    struct Case {
        const char* What;
        void (*Close)(THeadlessTerminal&);
        std::string Selection;
    } cases[] = {
        {"Esc", [](THeadlessTerminal& t) { t.Key(kbEsc); }, ""},
        {"the second button", [](THeadlessTerminal& t) { t.Click(50, 19); }, ""},
        {"the close icon", [](THeadlessTerminal& t) { t.Click(3, 2); }, "stale line"},
    };
    for (const Case& c : cases) {
        selection_ = "stale line";
        ASSERT_NE(Open(lmArchive), nullptr);
        c.Close(f_.Term);
        Run();
        EXPECT_EQ(selection_, c.Selection) << c.What;
        EXPECT_EQ(ReadBytes("davuz.trn"), c.Selection + "\r\n") << c.What;
        EXPECT_EQ(Windows(), 0) << c.What;
    }
}

// The line focused in the list is what gets chosen, even when a button has the keyboard focus.
// Enter and Space press the focused button, but an Alt letter presses its own: after Shift+Tab to
// the second button, Alt+В still chooses.
TEST_F(SelectDialogTest, ButtonsActOnTheListsFocusedLineWhateverHasTheFocus) {
    WriteBytes("17.ar", "first\r\nsecond\r\nthird\r\n");
    struct Case {
        const char* What;
        void (*Keys)(THeadlessTerminal&);
        std::string Selection;
    } cases[] = {
        {"Tab to the choose button, Enter", [](THeadlessTerminal& t) { t.Key(kbTab).Key(kbEnter); }, "second"},
        {"Tab to the choose button, Space", [](THeadlessTerminal& t) { t.Key(kbTab).Key(kbSpace); }, "second"},
        {"Shift+Tab to the second button, Alt+В", [](THeadlessTerminal& t) { t.Key(kbShiftTab).Key(kbAltD); },
         "second"},
        {"Tab twice, Enter on the second button", [](THeadlessTerminal& t) { t.Key(kbTab).Key(kbTab).Key(kbEnter); },
         ""},
        {"Tab, Esc", [](THeadlessTerminal& t) { t.Key(kbTab).Key(kbEsc); }, ""},
        {"Tab, Alt+H (the Latin letter)", [](THeadlessTerminal& t) { t.Key(kbTab).Key(kbAltH); }, ""},
        {"a click on the choose button", [](THeadlessTerminal& t) { t.Click(25, 19); }, "second"},
    };
    for (const Case& c : cases) {
        selection_ = "stale line";
        ASSERT_NE(Open(lmArchive), nullptr);
        // Moves to "second" before each case's own keys, so a choice that fell back to the first
        // line would show.
        f_.Term.Key(kbDown);
        c.Keys(f_.Term);
        Run();
        EXPECT_EQ(selection_, c.Selection) << c.What;
        EXPECT_EQ(ReadBytes("davuz.trn"), c.Selection + "\r\n") << c.What;
        EXPECT_EQ(Windows(), 0) << c.What;
    }
}

TEST_F(SelectDialogTest, AClickOnChooseLeavesTheFocusOnTheList) {
    WriteBytes("17.ar", "first\r\nsecond\r\n");
    TSelectDialog* w = Open(lmArchive);
    ASSERT_NE(w, nullptr);
    // Starts false, so the test also fails if the script never gets to the check.
    bool listFocused = false;
    // Held down on the button: the list keeps the focus meanwhile.
    f_.Term.MouseDown(25, 19).Then([&] { listFocused = w->Current == w->LineBox; }).MouseUp(25, 19);
    Run();
    EXPECT_TRUE(listFocused);
    EXPECT_EQ(selection_, "first");
}

TEST_F(SelectDialogTest, PagesAndDoubleClicks) {
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "line " + std::to_string(100 + i) + "\r\n";
    WriteBytes("17.ar", lines);
    TSelectDialog* w = Open(lmArchive);
    ASSERT_NE(w, nullptr);
    // -1 is no item's index, so a step that did not run cannot pass for a result.
    int afterPage = -1, afterDouble = -1;
    // The double click must only move the focus: the step after it still reads the window, which
    // Enter then closes by choosing.
    f_.Term.Key(kbPgDn)
        .Then([&] { afterPage = w->LineBox->Focused; })
        .DoubleClick(10, 7)
        .Then([&] { afterDouble = w->LineBox->Focused; })
        .Key(kbEnter);
    Run();
    EXPECT_EQ(afterPage, 12);
    // The page scrolled the list by one line: row 7 of the screen, the
    // list's third row, holds item 3.
    EXPECT_EQ(afterDouble, 3);
    EXPECT_EQ(selection_, "line 103");
}

TEST_F(SelectDialogTest, EveryEventRewritesTheTransferFile) {
    WriteBytes("17.ar", "a line\r\n");
    selection_ = "kept";
    TSelectDialog* w = Open(lmArchive);
    ASSERT_NE(w, nullptr);
    std::vector<std::string> seen;
    // Empties the file and notes that it is empty, so that text found later must have been written
    // by the event in between.
    auto erase = [&] {
        EraseTransferFile();
        seen.push_back(ReadBytes("davuz.trn"));
    };
    f_.Term.Then(erase)
        .MouseMove(30, 8, 0)
        .Then([&] { seen.push_back(ReadBytes("davuz.trn")); })
        .Then(erase)
        .Key(kbDown)
        .Then([&] { seen.push_back(ReadBytes("davuz.trn")); })
        .Key(kbEsc);
    Run();
    // A mouse move and a key each bring the line back, though neither changes the selection: Down
    // has nowhere to go in a list of one line.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "kept\r\n", "", "kept\r\n"}));
}

TEST_F(SelectDialogTest, TwoWindowsEachInItsOwnMode) {
    const std::string archived = ArchiveLine(kResultA);
    WriteBytes("17.ar", archived + "\r\n");
    WriteBytes("davuz.res", kResultB + "\r\n");
    TSelectDialog* suitable = Open(lmSuitable);
    // Opened last, so it lies on top and would get the keys until the other window is selected.
    TSelectDialog* results = Open(lmResults);
    ASSERT_NE(suitable, nullptr);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(Windows(), 2);
    // F6-like: select the suitable window under the results one, and choose.
    f_.Term.Then([&] { suitable->Select(); }).Key(kbEnter).Then([&] {
        // Checked inside the script, right after the choice: the suitable window has closed and
        // the results window still lists its own line. From here on the pointer suitable must not
        // be used.
        EXPECT_EQ(Windows(), 1);
        EXPECT_EQ(results->LineBox->Range, 1);
        EXPECT_EQ(results->LineBox->GetText(0, 255), kResultB);
    });
    Run();
    EXPECT_EQ(selection_, archived);  // unchanged, and no question was asked
    EXPECT_EQ(ReadBytes("17.ar"), archived + "\r\n");

    // The results window, left open by the first script, takes these keys. Its line goes after the
    // one already archived.
    f_.Term.Key(kbEnter).Key(kbEnter);  // the results window: choose, then Yes
    Run();
    EXPECT_EQ(selection_, ArchiveLine(kResultB));
    EXPECT_EQ(ReadBytes("17.ar"), archived + "\r\n" + ArchiveLine(kResultB) + "\r\n");
    EXPECT_EQ(Windows(), 0);
}

// Records each status phase shown, and whether the working copy of the
// archive was there yet.
struct TPhaseRecorder : TSilentHost {
    void ShowPhase(TStatusPhase phase) override {
        // The two lists grow together, so CopyThere[i] tells whether the copy existed when
        // Phases[i] was shown.
        Phases.push_back(phase);
        CopyThere.push_back(std::filesystem::exists(TWorkFiles::WorkingCopyFileName));
    }
    std::vector<TStatusPhase> Phases;
    std::vector<bool> CopyThere;
};

TEST_F(SelectDialogTest, TheStatusLineShowsTheListBeingRead) {
    TPhaseRecorder recorder;
    ASSERT_NE(Open(lmArchive, recorder), nullptr);
    // Exactly these two, in this order, even though there is no archive to read; ending on spIdle
    // takes the reading hint away again.
    EXPECT_EQ(recorder.Phases, (std::vector<TStatusPhase>{spDiskRead, spIdle}));
    f_.Term.Key(kbEsc);
    Run();
}

// Copying a large archive takes a while too: the hint shows before it.
TEST_F(SelectDialogTest, TheStatusLineShowsTheReadingBeforeTheArchiveIsCopied) {
    WriteBytes("17.ar", ArchiveLine(kResultA) + "\r\n");
    TPhaseRecorder recorder;
    TSelectDialog* w = Open(lmSuitable, recorder);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->LineBox->Range, 1);
    // front() and back() need at least one phase, so an empty record stops the test here.
    ASSERT_FALSE(recorder.Phases.empty());
    EXPECT_EQ(recorder.Phases.front(), spDiskRead);
    // The copy did not exist at the first phase, which proves that the hint came before the
    // copying and not just before the list was read.
    EXPECT_FALSE(recorder.CopyThere.front());
    EXPECT_EQ(recorder.Phases.back(), spIdle);
    f_.Term.Key(kbEsc);
    Run();
}

// The header is cut at 35 characters and the result at 40, with two blanks between. Shorter parts
// are taken whole and not padded, so with a short header the result starts further left.
TEST(ArchiveLineOf, JoinsTheSettingsAndTheResult) {
    EXPECT_EQ(TSelectListBox::ArchiveLineOf(kHeader, kResultA),
              " 3.000     1    7.95775  15  30   0      4   0.00001130    70  20  25  79   0");
    EXPECT_EQ(TSelectListBox::ArchiveLineOf("", "short"), "  short");
    EXPECT_EQ(TSelectListBox::ArchiveLineOf("abc", kResultA), "abc  " + kResultA.substr(0, 40));
}

}  // namespace
