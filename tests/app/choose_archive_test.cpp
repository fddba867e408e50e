// Choosing another machine's archive: at start-up without a number and from
// the Options menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/gear_commands.h"
#include "app/gear_texts.h"
#include "tests/app/gear_fixture.h"
#include "tv/file_dialog/file_dialog.h"
#include "tv/file_dialog/file_dialog_input.h"

using namespace apptest;

namespace {

// TopFileDialog leaves the text empty, so this constant does too. Titles are compared byte by byte
// in code page 866, and Latin letters stand among the Cyrillic ones here, so retyping the words
// can break the comparison.
const TBoxSeen kArchiveDialog{std::string("Аpхивы (Расшиpение .ar)"_cp), ""};

// The file dialog on top: its title, and that its hint is on the status line.
TBoxSeen TopFileDialog(const THeadlessTerminal& t) {
    auto* d = dynamic_cast<TDialog*>(TView::TopView());
    // Rows count from 0, so 24 is the last of the 25. The screen rows are searched as UTF-8, while
    // d->Title stays in code page 866.
    EXPECT_NE(t.Row(24).find("Выбор архивного файла"), std::string::npos) << t.Row(24);
    return {d ? d->Title : "<no dialog>", ""};
}

// Run gets no arguments, so the file dialog opens during start-up, after the two about boxes. The
// script has to be queued before Run; its callback notes the dialog before Esc removes it.
TEST(ChooseArchive, AtStartCancelledKeepsTheTemplatesNameAndLoadsNothing) {
    TGearFixture f;
    f.CloseAbout();
    f.Term.Then([&] { f.Boxes.push_back(TopFileDialog(f.Term)); }).Key(kbEsc);
    EXPECT_TRUE(f.Run({}));
    const std::vector<TBoxSeen> want = {Info(AboutText()), Info(AboutText()), kArchiveDialog};
    EXPECT_EQ(f.Boxes, want);
    EXPECT_EQ(f.App->State.WorkFiles.MachineTitle, " N");
    EXPECT_EQ(f.App->State.MachineId.Padded(), "davuz.da");
    EXPECT_EQ(f.App->State.WorkFiles.ArchiveFile, "davuz.da.ar");
    EXPECT_EQ(f.App->State.WorkFiles.DictionaryFile, "davuz.da.dat");
    EXPECT_FALSE(std::filesystem::exists("davuz.da.ar"));
    EXPECT_FALSE(std::filesystem::exists("davuz.da.dat"));
    EXPECT_EQ(ReadBytes("davuz.trn"), "");
}

// An empty first argument also leads to the file dialog. The title becomes N and the typed name
// padded to eight characters, "N12345   ", without the M200 given as second argument. The dialog
// itself is not noted here, so the third box is the dictionary message.
TEST(ChooseArchive, AtStartChosenSwitchesToThatMachineWithoutArchiveMessage) {
    TGearFixture f;
    f.CloseAbout();
    f.Term.Type("12345\r");
    f.Close();
    EXPECT_TRUE(f.Run({"", "M200"}));
    const std::vector<TBoxSeen> want = {Info(AboutText()), Info(AboutText()), Info(DictCreate("N12345   "))};
    EXPECT_EQ(f.Boxes, want);
    EXPECT_EQ(f.App->State.WorkFiles.MachineTitle, "N12345   ");
    EXPECT_EQ(f.App->State.WorkFiles.ArchiveFile, "12345.ar");
    EXPECT_EQ(f.App->State.WorkFiles.DictionaryFile, "12345.dat");
    EXPECT_EQ(ReadBytes("12345.dat"), TemplateDictionary());
    EXPECT_FALSE(std::filesystem::exists("12345.ar")) << "the first archived line makes it";
}

struct TChoiceCase {
    const char* Name;
    // Typed and Title hold code page 866 bytes, as the program does inside; Archive and Dictionary
    // are names on disk in UTF-8.
    std::string Typed;
    std::string Title, Archive, Dictionary;
};

class ChooseArchiveFromMenu : public ::testing::TestWithParam<TChoiceCase> {};

TEST_P(ChooseArchiveFromMenu, TakesTheFileNameOnly) {
    const TChoiceCase& c = GetParam();
    TGearFixture f;
    // The files lie in a subfolder, yet the expected names have no folder: only the stem of the
    // choice is used, and the new dictionary is written to the current directory.
    std::filesystem::create_directories("old");
    WriteBytes("old/ABCDEFGH.TXT", "x");
    WriteBytes("old/12345.AR", "x");
    f.CloseAbout().Close().Close();
    // The command is posted from inside the script because it has to arrive after start-up, when
    // the loop is already running.
    f.Term.Then([&] { f.App->PutEvent(TEvent::Command(cmArchiveName)); });
    f.Term.Then([&] { f.Boxes.push_back(TopFileDialog(f.Term)); }).Type(c.Typed + "\r");
    f.Close();
    EXPECT_TRUE(f.Run({"17", "M200"}));
    // Four boxes from start-up with number 17, then the file dialog at index 4 and the dictionary
    // message at index 5.
    ASSERT_EQ(f.Boxes.size(), 6u);
    EXPECT_EQ(f.Boxes[4], kArchiveDialog);
    EXPECT_EQ(f.Boxes[5], Info(DictCreate(c.Title)));
    EXPECT_EQ(f.App->State.WorkFiles.MachineTitle, c.Title);
    EXPECT_EQ(f.App->State.WorkFiles.ArchiveFile, c.Archive);
    EXPECT_EQ(f.App->State.WorkFiles.DictionaryFile, c.Dictionary);
    EXPECT_EQ(ReadBytes(c.Dictionary), TemplateDictionary());
}

// The stem is cut to eight characters and padded to eight in the title: "1234567890" gives
// "N12345678", "Mill" gives "NMill" and four blanks. The last case shows that the cut counts
// characters and not UTF-8 bytes: "Станочек" is eight letters but sixteen bytes on disk.
INSTANTIATE_TEST_SUITE_P(
    Files, ChooseArchiveFromMenu,
    ::testing::Values(TChoiceCase{"InAnotherFolder", "old/12345.AR", "N12345   ", "12345.ar", "12345.dat"},
                      TChoiceCase{"AnotherExtension", "old/ABCDEFGH.TXT", "NABCDEFGH", "ABCDEFGH.ar", "ABCDEFGH.dat"},
                      TChoiceCase{"LongNameCut", "1234567890", "N12345678", "12345678.ar", "12345678.dat"},
                      TChoiceCase{"CaseKept", "Mill", "NMill    ", "Mill.ar", "Mill.dat"},
                      // Typed in code page 866: named on disk in UTF-8, as the system does.
                      TChoiceCase{"Cyrillic", std::string("Ст1"_cp), std::string("NСт1     "_cp), "Ст1.ar", "Ст1.dat"},
                      TChoiceCase{"CyrillicCutByCharacters", std::string("СтаночекАБ"_cp), std::string("NСтаночек"_cp),
                                  "Станочек.ar", "Станочек.dat"}),
    [](const auto& tp) { return std::string(tp.param.Name); });

// A file picked from the list names the machine in its own bytes on disk,
// shown in code page 866 however it is stored.
TEST(ChooseArchive, PickedFromTheListInItsOwnBytes) {
    struct TCase {
        const char* Name;
        std::string OnDisk, Stem;
    };
    const std::vector<TCase> cases = {
        {"UTF-8", "Ст1.ar", "Ст1"},
        {"code page 866", std::string("Ст1.ar"_cp), std::string("Ст1"_cp)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new fixture for each case. The keys below pick the second list entry, so a file left
        // by the previous case would shift what they select.
        TGearFixture f;
        WriteBytes(c.OnDisk, "line\r\n");
        WriteBytes(c.Stem + ".dat", "20 2\r\n30 3\r\n");
        f.CloseAbout().Close().Close();
        std::string listed, line;
        // The list holds 17.ar and then the file; the second entry is taken.
        f.Term.Then([&] { f.App->PutEvent(TEvent::Command(cmArchiveName)); }).Key(kbTab).Key(kbDown).Then([&] {
            // The two notes are in different encodings: the screen row comes back as UTF-8, while
            // the input line holds code page 866. Both must show the same name for either spelling
            // on disk.
            listed = f.Term.Row(10);
            if (auto* d = dynamic_cast<TFileDialog*>(TView::TopView())) line = d->FileName->Data;
        });
        f.Term.Key(kbEnter);
        f.Close();
        EXPECT_TRUE(f.Run({"17", "M200"}));
        EXPECT_NE(listed.find("Ст1.ar"), std::string::npos) << listed;
        EXPECT_EQ(line, std::string("Ст1.ar"_cp));
        const std::string title("NСт1     "_cp);
        ASSERT_EQ(f.Boxes.size(), 5u);
        EXPECT_EQ(f.Boxes[4], Info(DictOpen(title)));
        EXPECT_EQ(f.App->State.WorkFiles.MachineTitle, title);
        EXPECT_EQ(f.App->State.WorkFiles.ArchiveFile, c.OnDisk);
        // The dictionary name keeps the bytes of the chosen file. Were the stem converted on the
        // way, the prepared .dat would not be found, and the box would say that a dictionary is
        // created instead of opened.
        EXPECT_EQ(f.App->State.WorkFiles.DictionaryFile, c.Stem + ".dat");
        EXPECT_EQ(f.App->State.GearTable.Count, 2);
    }
}

TEST(ChooseArchive, ExistingDictionaryIsOpenedAndLoaded) {
    TGearFixture f;
    WriteBytes("9.dat", "20 2\r\n25 1\r\n30 3\r\n");
    f.CloseAbout().Close().Close();
    // The file dialog is answered without being noted, so there are five boxes here and not six.
    f.Term.Then([&] { f.App->PutEvent(TEvent::Command(cmArchiveName)); }).Type("9\r");
    f.Close();
    EXPECT_TRUE(f.Run({"17", "M200"}));
    ASSERT_EQ(f.Boxes.size(), 5u);
    EXPECT_EQ(f.Boxes[4], Info(DictOpen("N9       ")));
    EXPECT_EQ(f.App->State.GearTable.Count, 3);
    // Opening must not rewrite the file: the three lines are still there byte for byte.
    EXPECT_EQ(ReadBytes("9.dat"), "20 2\r\n25 1\r\n30 3\r\n");
}

TEST(ChooseArchive, CancelledFromTheMenuChangesNothing) {
    TGearFixture f;
    f.CloseAbout().Close().Close();
    f.Term.Then([&] { f.App->PutEvent(TEvent::Command(cmArchiveName)); }).Key(kbEsc);
    EXPECT_TRUE(f.Run({"17", "M200"}));
    // Only the four start-up boxes: cancelling shows no message, and machine 17 stays current with
    // its files.
    EXPECT_EQ(f.Boxes.size(), 4u);
    EXPECT_EQ(f.App->State.WorkFiles.MachineTitle, "M200 N17");
    EXPECT_EQ(f.App->State.WorkFiles.ArchiveFile, "17.ar");
    EXPECT_EQ(f.App->State.WorkFiles.DictionaryFile, "17.dat");
}

}  // namespace

namespace {

TEST(ChooseArchive, FromTheOptionsMenu) {
    TGearFixture f;
    // The keys walk the menu: F10 goes to the bar, two steps right, then down and Enter.
    f.Term.Key(kbF10).Key(kbRight).Key(kbRight).Key(kbDown).Key(kbEnter);
    f.Term.Then([&] { f.Boxes.push_back(TopFileDialog(f.Term)); }).Key(kbEsc);
    // RunOnly skips start-up, so no about boxes come first and the dialog is the single box noted.
    EXPECT_TRUE(f.RunOnly());
    EXPECT_EQ(f.Boxes, std::vector<TBoxSeen>{kArchiveDialog});
}

}  // namespace
