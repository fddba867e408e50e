// Start-up with each shape of the command line: the boxes, the names, the
// files, and the signal.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/gear_texts.h"
#include "app/signals.h"
#include "calc/settings.h"
#include "common/machine_settings.h"
#include "tests/app/gear_fixture.h"

using namespace apptest;

namespace {

// The key presses are queued first and Run then plays them against the program. Four boxes come up
// but three close calls are queued, because CloseAbout answers both showings of the about text.
TEST(StartUp, NewMachineGetsItsArchiveAndDictionaryAndAnEmptyTransferFile) {
    TGearFixture f;
    // The old content matters: with an empty or absent file the last read could not show that
    // start-up empties davuz.trn.
    WriteBytes("davuz.trn", "old line\r\n");
    f.CloseAbout().Close().Close();
    EXPECT_TRUE(f.Run({"17", "M200"}));

    const std::vector<TBoxSeen> want = {Info(AboutText()), Info(AboutText()), Info(ArchiveCreateText("M200 N17")),
                                        Info(DictCreate("M200 N17"))};
    EXPECT_EQ(f.Boxes, want);
    EXPECT_EQ(f.App->State.WorkFiles.MachineTitle, "M200 N17");
    // The id is held at a fixed eight characters, so 17 carries six blanks. The file names checked
    // below are built without that padding.
    EXPECT_EQ(f.App->State.MachineId.Padded(), "17      ");
    EXPECT_EQ(f.App->State.WorkFiles.ArchiveFile, "17.ar");
    EXPECT_EQ(f.App->State.WorkFiles.DictionaryFile, "17.dat");
    EXPECT_EQ(ReadBytes("17.ar"), "");
    EXPECT_EQ(ReadBytes("17.dat"), TemplateDictionary());
    EXPECT_EQ(ReadBytes("davuz.trn"), "");
    // The ready signal, once, before the first box.
    ASSERT_EQ(f.Speaker.Played.size(), 1u);
    EXPECT_EQ(f.Speaker.Played[0], SignalReadyTones());
    // More than one entry shows that the dictionary was also read into memory after being created
    // from the template.
    EXPECT_GT(f.App->State.GearTable.Count, 1);
}

TEST(StartUp, ATransferFileThatCannotBeEmptiedIsToldOfRightAfterTheAboutBoxes) {
    TGearFixture f;
    // A directory under the file's name makes opening it for writing fail, even for a user whom
    // file permissions would not stop.
    std::filesystem::create_directory("davuz.trn");
    // One Close more than in the normal start, for the error box, which comes between the about
    // boxes and the archive box. The failure does not stop start-up.
    f.CloseAbout().Close().Close().Close();
    EXPECT_TRUE(f.Run({"17", "M200"}));
    const std::vector<TBoxSeen> want = {Info(AboutText()),
                                        Info(AboutText()),
                                        {"Error", Cat({"\x03", "Не удалось записать файл davuz.trn !!!"_cp})},
                                        Info(ArchiveCreateText("M200 N17")),
                                        Info(DictCreate("M200 N17"))};
    EXPECT_EQ(f.Boxes, want);
    ASSERT_EQ(f.Speaker.Played.size(), 2u);
    EXPECT_EQ(f.Speaker.Played[1], SignalAttentionTones());
}

TEST(StartUp, TheDesktopIsOnTheScreenWhileTheReadySignalPlays) {
    TGearFixture f;
    TScreenSpy spy(f.Term);
    // The spy takes the place of the fixture's speaker and copies the terminal rows when a signal
    // plays. This must be set before Run, since the ready signal comes ahead of the first box.
    f.App->ProgramHost().UseSpeaker(&spy);
    f.CloseAbout().Close().Close();
    EXPECT_TRUE(f.Run({"17", "M200"}));
    ASSERT_EQ(spy.Screens.size(), 1u);
    const std::vector<std::string>& shown = spy.Screens[0];
    // rfind with position 0 is a prefix test, so what follows the menu titles in the row does not
    // matter. Row 0 is the menu bar and row 24 the status line of the 25-row screen.
    EXPECT_EQ(shown[0].rfind("  Ввод   Результаты  Опции  Пользователь  Выход", 0), 0u) << shown[0];
    EXPECT_EQ(shown[24].rfind("  F9:Меню   Alt+X:Выход", 0), 0u) << shown[24];
}

TEST(StartUp, KnownMachineOpensWhatIsThereAndReadsItsSettings) {
    TGearFixture f;
    WriteBytes("17.ar", "line\r\n");
    WriteBytes("17.dat", "20 2\r\n30 3\r\n");
    // A module of 3 differs from the default of 2.5, so finding 3 after start-up proves that the
    // saved settings were read.
    TMachineSettings stored;
    stored.Module = 3;
    ASSERT_TRUE(SaveSettings(stored));
    f.CloseAbout().Close().Close();
    EXPECT_TRUE(f.Run({"17", "M200"}));
    ASSERT_EQ(f.Boxes.size(), 4u);
    EXPECT_EQ(f.Boxes[2], Info(ArchiveOpenText("M200 N17")));
    EXPECT_EQ(f.Boxes[3], Info(DictOpen("M200 N17")));
    // Opening must leave both files as they were: the archive is not truncated and the template is
    // not copied over the machine's own dictionary.
    EXPECT_EQ(ReadBytes("17.ar"), "line\r\n");
    EXPECT_EQ(ReadBytes("17.dat"), "20 2\r\n30 3\r\n");
    EXPECT_EQ(f.App->State.GearTable.Count, 2);
    EXPECT_EQ(f.App->State.MachineSettings.Module, 3);
}

TEST(StartUp, WithoutSettingsFileTheDefaultsHold) {
    TGearFixture f;
    // Start-up has to overwrite this value. With 2.5 already in memory the test would pass even if
    // the defaults were not applied.
    f.App->State.MachineSettings.Module = 9;
    f.CloseAbout().Close().Close();
    EXPECT_TRUE(f.Run({"17", "M200"}));
    EXPECT_EQ(f.App->State.MachineSettings.Module, 2.5);
    EXPECT_EQ(f.App->State.MachineSettings.Starts, 1);
    EXPECT_EQ(f.App->State.MachineSettings.Degrees, 9);
    EXPECT_EQ(f.App->State.MachineSettings.MachineParam, 7.95775);
}

struct TArgsCase {
    // Becomes the test's name suffix through the generator at the end of the suite, so it must be
    // unique and made of characters that the test library accepts in names.
    const char* Name;
    std::vector<std::string> Args;
    std::string Title, Padded, Archive, Dictionary;
};

class StartUpArguments : public ::testing::TestWithParam<TArgsCase> {};

TEST_P(StartUpArguments, GiveTheTitleAndNames) {
    const TArgsCase& c = GetParam();
    TGearFixture f;
    f.CloseAbout().Close().Close();
    EXPECT_TRUE(f.Run(c.Args));
    EXPECT_EQ(f.App->State.WorkFiles.MachineTitle, c.Title);
    EXPECT_EQ(f.App->State.MachineId.Padded(), c.Padded);
    EXPECT_EQ(f.App->State.WorkFiles.ArchiveFile, c.Archive);
    EXPECT_EQ(f.App->State.WorkFiles.DictionaryFile, c.Dictionary);
    ASSERT_EQ(f.Boxes.size(), 4u);
    EXPECT_EQ(f.Boxes[2], Info(ArchiveCreateText(c.Title)));
    // Both files are made in this directory, under these names, and nowhere else.
    EXPECT_EQ(ReadBytes(c.Archive), "");
    EXPECT_EQ(ReadBytes(c.Dictionary), TemplateDictionary());
    // The walk is recursive so that a slash in the machine number, if it reached the file system,
    // would show up as a file in a subdirectory. is_regular_file adds 1 for a file and 0 for a
    // directory.
    std::size_t files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(f.Dir.Path())) files += e.is_regular_file();
    EXPECT_EQ(files, 4u);  // template, archive, dictionary, transfer
}

// The number is cut to eight characters, and title and file names use the cut form: 1234567890
// gives N12345678 and 12345678.ar. Slashes of both kinds stay in the title but become underscores
// in file names, so ../a/b\c, exactly eight characters, gives .._a_b_c.ar. Two dots plus the
// extension give ...ar. The UTF-8 case with ten letters is 20 bytes long and is still cut after
// eight letters, not eight bytes. Without a name the title starts with the blank before N.
INSTANTIATE_TEST_SUITE_P(
    Shapes, StartUpArguments,
    ::testing::Values(
        TArgsCase{"NumberAndName", {"17", "M200"}, "M200 N17", "17      ", "17.ar", "17.dat"},
        TArgsCase{"TenCharacters", {"1234567890", "M"}, "M N12345678", "12345678", "12345678.ar", "12345678.dat"},
        TArgsCase{"NumberOnly", {"17"}, " N17", "17      ", "17.ar", "17.dat"},
        TArgsCase{"BlanksInTheNumberStay", {"1 2", "M"}, "M N1 2", "1 2     ", "1 2.ar", "1 2.dat"},
        TArgsCase{"SlashesStayInTheDirectory",
                  {"../a/b\\c", "M"},
                  "M N../a/b\\c",
                  "../a/b\\c",
                  ".._a_b_c.ar",
                  ".._a_b_c.dat"},
        TArgsCase{"DotsOnly", {"..", "M"}, "M N..", "..      ", "...ar", "...dat"},
        // From a UTF-8 shell: shown in code page 866, named in UTF-8, cut by characters.
        TArgsCase{
            "Utf8", {"Ст1", "Станок"}, std::string("Станок NСт1"_cp), std::string("Ст1     "_cp), "Ст1.ar", "Ст1.dat"},
        TArgsCase{"Utf8TenCharacters",
                  {"СтаночекАБ", "M"},
                  std::string("M NСтаночек"_cp),
                  std::string("Станочек"_cp),
                  "Станочек.ar",
                  "Станочек.dat"},
        // From a DOS-era caller: code page 866 throughout.
        TArgsCase{"CodePage866",
                  {std::string("Ст1"_cp), std::string("Станок"_cp)},
                  std::string("Станок NСт1"_cp),
                  std::string("Ст1     "_cp),
                  std::string("Ст1.ar"_cp),
                  std::string("Ст1.dat"_cp)},
        TArgsCase{"ExtraArgumentsIgnored", {"5", "M", "x"}, "M N5", "5       ", "5.ar", "5.dat"}),
    [](const auto& tp) { return std::string(tp.param.Name); });

TEST(StartUp, AUtf8NumberReadsTheMachinesOwnDictionary) {
    TGearFixture f;
    // The files are stored under UTF-8 names. Had start-up looked for them under the code page 866
    // spelling, it would have created new ones, shown the create texts and left four files plus
    // two.
    WriteBytes("Ст1.dat", "20 2\r\n30 3\r\n");
    WriteBytes("Ст1.ar", "line\r\n");
    f.CloseAbout().Close().Close();
    EXPECT_TRUE(f.Run({"Ст1", "Станок"}));
    const std::string title("Станок NСт1"_cp);
    ASSERT_EQ(f.Boxes.size(), 4u);
    EXPECT_EQ(f.Boxes[2], Info(ArchiveOpenText(title)));
    EXPECT_EQ(f.Boxes[3], Info(DictOpen(title)));
    EXPECT_EQ(f.App->State.GearTable.Count, 2);
    EXPECT_EQ(ReadBytes("Ст1.ar"), "line\r\n");
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(f.Dir.Path())) files += e.is_regular_file();
    EXPECT_EQ(files, 4u);  // template, archive, dictionary, transfer: no code page 866 twins
}

TEST(StartUp, A5000CharacterNameIsCutAndTheBoxesKeepTheirButtonOnTheScreen) {
    TGearFixture f;
    const std::string name(5000, 'x');
    std::vector<std::vector<std::string>> screens;
    f.CloseAbout();
    // The screen is copied while the box is still up, then Enter closes it. The two rounds cover
    // the archive and dictionary boxes, which carry the long title.
    for (int box = 0; box < 2; ++box) f.Term.Then([&] { screens.push_back(f.Term.Rows()); }).Key(kbEnter);
    EXPECT_TRUE(f.Run({"17", name}));
    // The title is limited to 255 characters and it is the name that gives way: 251 from the name
    // plus the four of " N17".
    EXPECT_EQ(f.App->State.WorkFiles.MachineTitle, std::string(251, 'x') + " N17");
    ASSERT_EQ(screens.size(), 2u);
    for (const std::vector<std::string>& rows : screens) {
        ASSERT_EQ(rows.size(), 25u);
        // Stays at -1 if no row holds the button, which then fails the lower bound below.
        int okRow = -1;
        for (int y = 0; y < 25; ++y)
            if (rows[std::size_t(y)].find("OK") != std::string::npos) okRow = y;
        // The button lies on the desktop, between the menu bar and the status line.
        EXPECT_GT(okRow, 0);
        EXPECT_LT(okRow, 24);
    }
}

// The slash becomes an underscore before the extension is added. Joined as it stands, it would
// give /.ar, a path outside the working directory.
TEST(StartUp, NumberOfASlashAloneNeverTouchesTheRoot) {
    TGearFixture f;
    f.CloseAbout().Close().Close();
    EXPECT_TRUE(f.Run({"/", "M"}));
    EXPECT_EQ(f.App->State.WorkFiles.ArchiveFile, "_.ar");
    EXPECT_EQ(ReadBytes("_.ar"), "");
    EXPECT_FALSE(std::filesystem::exists("/.ar"));
}

TEST(StartUp, UnwritableDirectoryIsNotReported) {
    TGearFixture f;
    std::filesystem::create_directory("17.ar");  // the archive cannot be made
    f.CloseAbout().Close().Close();
    EXPECT_TRUE(f.Run({"17", "M200"}));
    ASSERT_EQ(f.Boxes.size(), 4u);
    // The create text is shown although the archive could not be made, and the count of four shows
    // that no error box was added.
    EXPECT_EQ(f.Boxes[2], Info(ArchiveCreateText("M200 N17")));
}

}  // namespace
