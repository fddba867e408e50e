// The file dialog on a scratch directory: the list, filtering, going into
// directories, the chosen name, and the two error boxes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/path.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/unprivileged.h"
#include "tests/tv/tv_harness.h"
#include "tv/file_dialog/file_dialog.h"
#include "tv/file_dialog/file_dialog_history.h"
#include "tv/file_dialog/file_dialog_info.h"
#include "tv/file_dialog/file_dialog_input.h"
#include "tv/file_dialog/file_dialog_list.h"

using namespace tvtest;

namespace {

struct TDialogFixture {
    TScratchDir Scratch;
    std::string Cwd = CurrentDirectory();
    TFixture F{80, 25};

    TDialogFixture() {
        WriteBytes("b.ar", "12345");
        WriteBytes("a.ar", "");
        WriteBytes("c.txt", "");
        WriteBytes(".hidden.ar", "");
        std::filesystem::create_directory("sub");
        std::filesystem::create_directory("Zeta dir");
        WriteBytes("sub/inner.ar", "");
    }
    std::unique_ptr<TFileDialog> Make(std::string_view wildCard = "*.ar") {
        return std::make_unique<TFileDialog>(wildCard, "Аpхивы (Расшиpение .ar)"_cp, "~А~pхив"_cp, fdOpenButton, 0);
    }
    std::vector<std::string> Names(const TFileDialog& d) {
        std::vector<std::string> out;
        for (const TDirEntry& e : d.FileList->Entries()) out.push_back(e.Name);
        return out;
    }
};

// The dialog is centred: its top-left corner is at screen (15, 3), the list's
// first cell at (18, 9), its second column at (34, 9).
constexpr int kListX = 18, kListY = 9;

TEST(FileDialog, ListsMatchingFilesThenDirectoriesAndParent) {
    TDialogFixture x;
    auto d = x.Make();
    EXPECT_EQ(x.Names(*d), (std::vector<std::string>{"a.ar", "b.ar", "Zeta dir", "sub", ".."}));
    EXPECT_EQ(d->Directory, x.Cwd + "/");
    EXPECT_EQ(d->FileName->Data, "*.ar");
    std::vector<std::string> rows;
    x.F.Term.Then([&] { rows = x.F.Term.Rows(); }).Key(kbTab).Key(kbDown).Then([&] {
        // The list focused on b.ar: the name line and the info pane follow.
        EXPECT_EQ(d->FileName->Data, "b.ar");
        EXPECT_NE(x.F.Term.Row(20).find("b.ar                   5  "), std::string::npos) << x.F.Term.Row(20);
    });
    ExecScript(d.get());
    EXPECT_NE(rows[3].find(std::string(" ").append(Utf8("Аpхивы (Расшиpение .ar)"_cp)).append(" ")), std::string::npos);
    EXPECT_NE(rows[5].find(Utf8("Аpхив"_cp)), std::string::npos);
    EXPECT_NE(rows[6].find("*.ar"), std::string::npos);
    EXPECT_NE(rows[6].find("Open"), std::string::npos);
    EXPECT_NE(rows[8].find("Files"), std::string::npos);
    EXPECT_NE(rows[9].find("Cancel"), std::string::npos);
    const std::vector<std::string> shown = {"a.ar", "b.ar", "Zeta dir/", "sub/", ".."};
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(Cols(rows[kListY + i], kListX + 1, int(shown[i].size())), shown[i]) << rows[kListY + i];
    EXPECT_EQ(Cols(rows[19], 16, int(x.Cwd.size()) + 7), " " + x.Cwd + "/*.ar ");
    EXPECT_EQ(rows[20].find("hidden"), std::string::npos);
}

TEST(FileDialog, ATypedWildcardFiltersTheList) {
    TDialogFixture x;
    auto d = x.Make();
    std::vector<std::string> names;
    std::string pane;
    x.F.Term.Type("*.txt\r").Then([&] {
        names = x.Names(*d);
        pane = x.F.Term.Row(19);
    });
    x.F.Term.Type("*\r").Then([&] { EXPECT_EQ(x.Names(*d).size(), 6u); });  // dot names stay hidden
    x.F.Term.Type(".*\r").Then([&] {
        EXPECT_EQ(x.Names(*d), (std::vector<std::string>{".hidden.ar", "Zeta dir", "sub", ".."}));
    });
    x.F.Term.Key(kbEsc);
    EXPECT_EQ(ExecScript(d.get()), cmCancel);
    EXPECT_EQ(names, (std::vector<std::string>{"c.txt", "Zeta dir", "sub", ".."}));
    EXPECT_NE(pane.find(x.Cwd + "/*.txt"), std::string::npos) << pane;
}

TEST(FileDialog, EntersDirectoriesByNameByEnterInTheListAndByDoubleClick) {
    TDialogFixture x;
    auto d = x.Make();
    std::vector<std::string> step;
    const auto note = [&] { step.push_back(d->Directory + " " + d->FileName->Data); };
    // A typed directory name.
    x.F.Term.Type("sub\r").Then(note);
    // ".." from the list, focused by Tab: Ctrl+PgDn to the last entry, Enter.
    x.F.Term.Key(kbTab).Key(kbCtrlPgDn).Key(kbEnter).Then(note);
    // A double click on "sub/" (the fourth entry) goes in again.
    x.F.Term.DoubleClick(kListX + 1, kListY + 3).Then(note);
    // A typed path with a wildcard: the directory and the filter at once.
    x.F.Term.Key(kbShiftTab).Type("../*.txt\r").Then(note);
    x.F.Term.Key(kbEsc);
    EXPECT_EQ(ExecScript(d.get()), cmCancel);
    const std::string top = x.Cwd + "/";
    EXPECT_EQ(step,
              (std::vector<std::string>{top + "sub/ *.ar", top + " a.ar", top + "sub/ inner.ar", top + " *.txt"}));
}

TEST(FileDialog, ReturnsTheFullPathWithTheWildcardsExtension) {
    struct Case {
        const char* typed;
        std::string expected;  // after the current directory and "/"
        TKeyCode key;
    };
    const Case cases[] = {
        {"12345", "12345.ar", kbEnter},        {"12345   ", "12345   .ar", kbEnter},  // blanks kept
        {"Old.TXT", "Old.TXT", kbEnter},                                              // case and extension kept
        {"sub/inner", "sub/inner.ar", kbAltO}, {"../", "", kbEnter},  // see below: a directory is entered, not chosen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TDialogFixture x;
        auto d = x.Make();
        x.F.Term.Type(c.typed).Key(c.key);
        const TCommand result = ExecScript(d.get());
        if (c.expected.empty()) {
            EXPECT_EQ(result, 0);  // still open when the script ran out
            EXPECT_EQ(d->Directory, FExpandFrom("..", x.Cwd) + "/");
            continue;
        }
        EXPECT_EQ(result, cmFileOpen);
        std::string name;
        d->GetFileName(name);
        EXPECT_EQ(name, x.Cwd + "/" + c.expected);
    }
}

TEST(FileDialog, ErrorBoxesKeepTheDialogOpen) {
    struct Case {
        std::string typed;
        const char* message;
    };
    const Case cases[] = {
        {"nodir/12345", "Invalid drive or directory"}, {"nodir/*.ar", "Invalid drive or directory"},
        {"a.ar/x", "Invalid drive or directory"},      {"   ", "Invalid file name"},
        {std::string(253, 'n'), "Invalid file name"},  // 256 with ".ar"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 12));
        TDialogFixture x;
        auto d = x.Make();
        std::string box, after;
        x.F.Term.Type(c.typed).Key(kbEnter).Then([&] {
            for (const std::string& r : x.F.Term.Rows())
                if (r.find(c.message) != std::string::npos) box = r;
        });
        x.F.Term.Key(kbEnter).Then([&] { after = x.F.Term.Rows()[3]; });
        // Still open: the name line has the focus and takes a good name.
        x.F.Term
            .Key(TKeyCode(0x19))  // Ctrl+Y clears the line
            .Type("fine\r");
        EXPECT_EQ(ExecScript(d.get()), cmFileOpen);
        EXPECT_FALSE(box.empty());
        EXPECT_NE(after.find(Utf8("Аpхивы"_cp)), std::string::npos) << after;
        std::string name;
        d->GetFileName(name);
        EXPECT_EQ(name, x.Cwd + "/fine.ar");
    }
}

TEST(FileDialog, AnUnreadableDirectoryShowsEmpty) {
    // The list alone, on a directory gone meanwhile: only the way back.
    TFileList list(TRect(0, 0, 30, 8), nullptr);
    EXPECT_FALSE(list.ReadDirectory("/no such directory/", "*"));
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_EQ(list.Entries()[0].Name, "..");
    EXPECT_EQ(list.GetText(1, 20), "");

    // A directory the user may not read, entered from the dialog.
    TDialogFixture x;
    std::filesystem::create_directory("locked");
    WriteBytes("locked/unseen.ar", "");
    std::filesystem::permissions("locked", std::filesystem::perms::none);
    HandOver(x.Scratch.Path());
    const int rc = RunUnprivileged([&] {
        auto d = x.Make();
        bool empty = false;
        x.F.Term.Type("locked\r").Then([&] {
            empty = x.Names(*d) == std::vector<std::string>{".."} && d->Directory == x.Cwd + "/locked/";
        });
        x.F.Term.Key(kbEsc);
        return ExecScript(d.get()) == cmCancel && empty ? 0 : 1;
    });
    std::filesystem::permissions("locked", std::filesystem::perms::owner_all);
    EXPECT_EQ(rc, 0);
}

TEST(FileDialog, CancelEscAndTheCloseIconGiveCancel) {
    TDialogFixture x;
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        auto d = x.Make();
        if (way == 0) x.F.Term.Key(kbEsc);
        if (way == 1) x.F.Term.Click(54, 10);  // Cancel
        if (way == 2) x.F.Term.Click(18, 3);   // [■]
        EXPECT_EQ(ExecScript(d.get()), cmCancel);
    }
}

TEST(FileDialog, TypeAheadInTheListAndOKAsTheOnlyButton) {
    TDialogFixture x;
    auto d = std::make_unique<TFileDialog>("*", "Save", "~N~ame", fdOKButton, 0);
    // "c" in the list goes to c.txt rather than pressing Cancel.
    x.F.Term.Key(kbTab).Type("c").Then([&] { EXPECT_EQ(d->FileName->Data, "c.txt"); }).Key(kbEnter);
    EXPECT_EQ(ExecScript(d.get()), cmOK);
    std::string name;
    d->GetFileName(name);
    EXPECT_EQ(name, x.Cwd + "/c.txt");
}

TEST(FileDialog, TheHistoryListsEarlierChoicesOfItsId) {
    HistoryClear();
    TDialogFixture x;
    for (const char* typed : {"first", "second", "first"}) {
        auto d = x.Make();
        x.F.Term.Type(typed).Key(kbEnter);
        ASSERT_EQ(ExecScript(d.get()), cmFileOpen);
    }
    EXPECT_EQ(HistoryList(0), (std::vector<std::string>{x.Cwd + "/first.ar", x.Cwd + "/second.ar"}));
    EXPECT_TRUE(HistoryList(7).empty());

    // Down in the name line opens the list over it; Down, Enter takes the
    // second entry, and Enter again chooses it.
    auto d = x.Make();
    std::string listRow;
    x.F.Term.Key(kbDown).Then([&] { listRow = x.F.Term.Row(6); }).Key(kbDown).Key(kbEnter).Then([&] {
        EXPECT_EQ(d->FileName->Data, x.Cwd + "/second.ar");
    });
    x.F.Term.Key(kbEnter);
    EXPECT_EQ(ExecScript(d.get()), cmFileOpen);
    EXPECT_NE(listRow.find("first.ar"), std::string::npos) << listRow;
    std::string name;
    d->GetFileName(name);
    EXPECT_EQ(name, x.Cwd + "/second.ar");

    // A click on the arrow opens it too; Esc leaves the line as it was.
    auto again = x.Make();
    bool open = false;
    x.F.Term.Click(47, 6).Then([&] { open = x.F.Term.Row(6).find("second.ar") != std::string::npos; });
    x.F.Term.Key(kbEsc).Then([&] { EXPECT_EQ(again->FileName->Data, "*.ar"); }).Key(kbEsc);
    EXPECT_EQ(ExecScript(again.get()), cmCancel);
    EXPECT_TRUE(open);
    HistoryClear();
}

TEST(FileDialog, NamesOnDiskInUtf8ShowInCodePage866AndComeBackInTheirOwnBytes) {
    HistoryClear();
    struct Case {
        const char* Name;
        bool InList;  // typed into the list (type-ahead) or into the name line
        std::string Typed, OnDisk;
        // Ст1.ar in code page 866 too: the list holds Ст1 and Ст2 in code page
        // 866, then Ст1 in UTF-8; type-ahead finds the first, Down twice the last.
        bool Twin = false;
    };
    const Case cases[] = {
        {"listed in UTF-8", true, std::string("Ст1"_cp), "Ст1.ar"},
        {"listed in code page 866", true, std::string("Ст2"_cp), std::string("Ст2.ar"_cp)},
        {"typed", false, std::string("Ст3"_cp), "Ст3.ar"},
        // Two that read alike: the one the list focuses.
        {"the second of two alike", true, std::string("Ст1"_cp), "Ст1.ar", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDialogFixture x;
        WriteBytes("Ст1.ar", "");
        WriteBytes(std::string("Ст2.ar"_cp), "");
        if (c.Twin) WriteBytes(std::string("Ст1.ar"_cp), "");
        auto d = x.Make();
        std::vector<std::string> rows;
        if (c.InList) x.F.Term.Key(kbTab);
        x.F.Term.Type(c.Typed);
        if (c.Twin) x.F.Term.Key(kbDown).Key(kbDown);
        x.F.Term.Then([&] { rows = x.F.Term.Rows(); }).Key(kbEnter);
        ASSERT_EQ(ExecScript(d.get()), cmFileOpen);
        std::string name;
        d->GetFileName(name);
        EXPECT_EQ(name, x.Cwd + "/" + c.OnDisk);
        // Both listed as the names read, whichever way they are stored.
        std::string screen;
        for (const std::string& r : rows) screen += r + "\n";
        EXPECT_NE(screen.find("Ст1.ar"), std::string::npos) << screen;
        EXPECT_NE(screen.find("Ст2.ar"), std::string::npos) << screen;
        if (c.InList) continue;
        // The history shows the choice as read, and gives the same file again.
        ASSERT_FALSE(HistoryList(0).empty());
        EXPECT_EQ(HistoryList(0).front(), x.Cwd + "/" + std::string("Ст3.ar"_cp));
        auto again = x.Make();
        x.F.Term.Key(kbDown).Key(kbEnter).Key(kbEnter);
        ASSERT_EQ(ExecScript(again.get()), cmFileOpen);
        again->GetFileName(name);
        EXPECT_EQ(name, x.Cwd + "/Ст3.ar");
    }
    HistoryClear();
}

TEST(FileDialog, ScreensSmallerThanTheDialog) {
    TDialogFixture x;
    auto d = x.Make();
    x.F.Term.Resize(30, 8).Type("sub\r").Resize(0, 0).Resize(80, 25).Then(
        [&] { EXPECT_EQ(d->Directory, x.Cwd + "/sub/"); });
    x.F.Term.Key(kbEsc);
    EXPECT_EQ(ExecScript(d.get()), cmCancel);
}

TEST(FileDialog, ReplaceAndClearEndItLikeOpenAndNoLoadDirWaitsForInit) {
    const std::uint16_t all = fdOKButton | fdReplaceButton | fdClearButton | fdHelpButton;
    for (auto [key, command] :
         {std::pair{kbAltR, cmFileReplace}, std::pair{kbAltC, cmFileClear}, std::pair{kbAltK, cmOK}}) {
        SCOPED_TRACE(command);
        TDialogFixture x;
        auto d = std::make_unique<TFileDialog>("*.ar", "Save", "~N~ame", all, 0);
        std::string buttons;
        x.F.Term.Then([&] {
            for (int y = 6; y <= 18; y += 3) buttons += Cols(x.F.Term.Row(y), 52, 8) + "|";
        });
        x.F.Term.Type("x").Key(key);
        EXPECT_EQ(ExecScript(d.get()), command);
        EXPECT_EQ(buttons, "  OK    |Replace | Clear  |Cancel  | Help   |");
        std::string name;
        d->GetFileName(name);
        EXPECT_EQ(name, x.Cwd + "/x.ar");
    }
    TDialogFixture x;
    TFileDialog d("*.ar", "Open", "~N~ame", fdOpenButton | fdNoLoadDir, 0);
    EXPECT_TRUE(d.FileList->Entries().empty());
    Message(&d, evCommand, cmFileInit);
    EXPECT_EQ(x.Names(d), (std::vector<std::string>{"a.ar", "b.ar", "Zeta dir", "sub", ".."}));
}

// The focus news comes from the list and is read from it: the same command
// from another view changes neither the name line nor the info pane.
TEST(FileDialog, OnlyTheListsFocusNewsMovesTheNameLineAndTheInfoPane) {
    TDialogFixture x;
    auto d = x.Make();
    d->FileList->Select();  // the name line follows the list only while it is not selected
    d->FileList->FocusItem(1);
    ASSERT_EQ(d->FileName->Data, "b.ar");
    ASSERT_TRUE(d->Info->Entry.has_value());
    Message(d.get(), evBroadcast, cmFileFocused, d->FileName);
    Message(d.get(), evBroadcast, cmFileFocused);
    EXPECT_EQ(d->FileName->Data, "b.ar");
    ASSERT_TRUE(d->Info->Entry.has_value());
    EXPECT_EQ(d->Info->Entry->Name, "b.ar");
    d->FileList->FocusItem(0);
    EXPECT_EQ(d->FileName->Data, "a.ar");
    EXPECT_EQ(d->Info->Entry->Name, "a.ar");
}

TEST(FileDialog, ADoubleClickOnAFileChoosesIt) {
    TDialogFixture x;
    auto d = x.Make();
    x.F.Term.DoubleClick(kListX + 1, kListY + 1);
    EXPECT_EQ(ExecScript(d.get()), cmFileOpen);
    std::string name;
    d->GetFileName(name);
    EXPECT_EQ(name, x.Cwd + "/b.ar");
}

}  // namespace
