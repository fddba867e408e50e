// The file editor: loading, saving with the file's own line ends and a
// backup, the question before closing or quitting, and the error boxes of a
// file that cannot be read or written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/process_limits.h"
#include "tests/tv/editor_support.h"

using namespace tvtest;
namespace fs = std::filesystem;

namespace {

// Drives the file editor on a headless screen and compares what the screen showed, what the editor
// holds and what is on the disk. Tests write files, open windows and queue keys and callbacks,
// which play only once Run is called; the callbacks copy what they see into locals checked
// afterwards. A question or error box runs a loop of its own, so steps queued behind it play while
// the box is up. Control keys carry the scan code in the high byte and the letter's place in the
// alphabet in the low one, 11 for K.
constexpr TKeyCode Ctrl(char letter) { return TKeyCode((ScanCodeOf(letter) << 8) | (letter - 'A' + 1)); }

// Whether any screen row holds the text.
bool Shows(const THeadlessTerminal& t, const std::string& text) {
    // A text that a box breaks over two rows is not found as a whole, though its pieces can be
    // looked for one by one.
    for (const std::string& row : t.Rows())
        if (row.find(text) != std::string::npos) return true;
    return false;
}

TEST(FileEditor, SavesTheTextWithItsOwnLineEndsAndKeepsABackup) {
    struct Case {
        const char* name;
        const char* before;  // nullptr: no file yet
        std::string after;
    } cases[] = {
        {"CR LF lines stay CR LF", "one\r\ntwo", "one\r\ntwo\r\nnew"},
        {"LF lines stay LF", "one\ntwo", "one\ntwo\nnew"},
        {"a new file gets CR LF", nullptr, "\r\nnew"},
        {"bytes of every kind stay", "\x01\x1A\xFF\r\nx\ry", "\x01\x1A\xFF\r\nx\ry\r\nnew"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorFixture f(40, 12);
        if (c.before) {
            WriteBytes("a.dat", c.before);
            ::chmod("a.dat", 0640);
        }
        TEditWindow* w = f.Open(TRect(0, 0, 30, 8), "a.dat", 1);
        ASSERT_NE(w, nullptr);
        std::string marked, unmarked;
        // The caret goes to the end of the text, Enter adds a line end in the file's own style,
        // and "new" follows it. The window is 8 rows high and starts at screen row 1, so row 8 is
        // its bottom frame with the indicator.
        f.Term().Key(kbCtrlPgDn).Key(kbEnter).Type("new").Then([&] { marked = f.Term().Row(8); });
        // Ctrl+K and then a plain d save the file; the frame is read again after that.
        f.Term().Key(Ctrl('K')).Key(TKeyCode('d')).Then([&] { unmarked = f.Term().Row(8); });
        f.Run();
        EXPECT_EQ(ReadBytes("a.dat"), c.after);
        EXPECT_FALSE(w->Editor->Modified);
        // The indicator's mark (☼) while modified, gone after saving.
        EXPECT_EQ(marked.rfind("╚═☼", 0), 0u) << marked;
        EXPECT_EQ(unmarked.rfind("╚══", 0), 0u) << unmarked;
        // The backup holds the text from before the save, so a file that was not there before gets
        // none.
        EXPECT_EQ(ReadBytes("a.bak"), c.before ? c.before : "<missing>");
        const std::vector<std::string> files =
            c.before ? std::vector<std::string>{"a.bak", "a.dat"} : std::vector<std::string>{"a.dat"};
        EXPECT_EQ(DirList(), files);
        struct stat st {};
        ASSERT_EQ(::stat("a.dat", &st), 0);
        // The mode of a new file depends on the umask, so only a file that already existed has one
        // to keep.
        if (c.before) {
            EXPECT_EQ(st.st_mode & 0777, 0640u);
        }
    }
}

TEST(FileEditor, CmSaveFromTheProgramSavesTheFocusedEditor) {
    TEditorFixture f(40, 12);
    WriteBytes("a.dat", "20 2\r\n");
    TEditWindow* w = f.Open(TRect(0, 0, 30, 8), "a.dat", 1);
    ASSERT_NE(w, nullptr);
    // The complement is an int after promotion, hence the cast back to 16 bits. With backups off,
    // the folder must hold a.dat alone after the save.
    TEditor::EditorFlags &= std::uint16_t(~efBackupFiles);
    // The caret starts at the top and the carriage return acts as Enter, so "30 1" becomes a line
    // of its own above "20 2". The command is posted to the program, not to the editor, and has to
    // find its way to the focused window.
    f.Term().Type("30 1\r").Then([&] { Application->PutEvent(TEvent::Command(cmSave)); });
    f.Run();
    EXPECT_EQ(ReadBytes("a.dat"), "30 1\r\n20 2\r\n");
    EXPECT_EQ(DirList(), std::vector<std::string>{"a.dat"});
}

TEST(FileEditor, ClosingAModifiedWindowAsksAndCancelKeepsIt) {
    struct Case {
        TKeyCode answer;
        bool stays;
        std::string file;
    } cases[] = {
        {kbEsc, true, "old\r\n"},
        {TKeyCode('c'), true, "old\r\n"},
        {TKeyCode('n'), false, "old\r\n"},
        {TKeyCode('y'), false, "xold\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TEditorFixture f(60, 16);
        WriteBytes("a.dat", "old\r\n");
        TEditWindow* w = f.Open(TRect(0, 0, 30, 8), "a.dat", 1);
        ASSERT_NE(w, nullptr);
        const std::string question = (fs::current_path() / "a.dat").string() + " has been modified. Save?";
        bool asked = false;
        f.Term().Type("x").Then([&] { Application->PutEvent(TEvent::Command(cmClose)); });
        // The box is up by now, since cmClose was handled after the previous step; the screen has
        // to be read before the answer takes the box away.
        f.Term().Then([&] { asked = Shows(f.Term(), question); }).Key(c.answer);
        f.Run();
        EXPECT_TRUE(asked);
        // A closed window is deleted, so w serves only as an address to look up here and must not
        // be dereferenced.
        EXPECT_EQ(Desktop->IndexOf(w) >= 0, c.stays);
        EXPECT_EQ(ReadBytes("a.dat"), c.file);
    }
}

TEST(FileEditor, AFileChangedOnDiskIsOverwrittenOnlyAfterAsking) {
    struct Case {
        TKeyCode answer;
        std::string file;
        bool modified;
    } cases[] = {
        {TKeyCode('y'), "xold\r\n", false},
        {TKeyCode('n'), "other program\r\n", true},
        {kbEsc, "other program\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TEditorFixture f(70, 16);
        TEditor::EditorFlags &= std::uint16_t(~efBackupFiles);
        WriteBytes("a.dat", "old\r\n");
        TEditWindow* w = f.Open(TRect(0, 0, 30, 8), "a.dat", 1);
        ASSERT_NE(w, nullptr);
        const std::string question = (fs::current_path() / "a.dat").string() + " has been changed on disk. Overwrite?";
        // The first flag starts as true, so the test fails if the step that should clear it never
        // runs.
        bool askedAfterOwnSave = true, asked = false;
        // The editor's own saves ask nothing, however often.
        f.Term().Type("x").Key(Ctrl('K')).Key(TKeyCode('d')).Then([&] {
            askedAfterOwnSave = Shows(f.Term(), question);
        });
        // Backspace and x bring back the same text but mark it modified, so this is a second real
        // save. It shows that the first one updated what the editor remembers of the file on disk.
        f.Term().Key(kbBack).Type("x").Key(Ctrl('K')).Key(TKeyCode('d')).Then([&] {
            askedAfterOwnSave = askedAfterOwnSave || Shows(f.Term(), question);
            WriteBytes("a.dat", "other program\r\n");
            // Set by hand, because the text was saved a moment ago. After the third save the flag
            // tells whether the write went through: y clears it, n and Esc leave it set.
            w->Editor->Modified = true;
        });
        f.Term().Key(Ctrl('K')).Key(TKeyCode('d')).Then([&] { asked = Shows(f.Term(), question); }).Key(c.answer);
        f.Run();
        EXPECT_FALSE(askedAfterOwnSave);
        EXPECT_TRUE(asked);
        EXPECT_EQ(ReadBytes("a.dat"), c.file);
        EXPECT_EQ(w->Editor->Modified, c.modified);
    }
}

TEST(FileEditor, QuittingAsksAndCancelKeepsTheProgramRunning) {
    for (TKeyCode answer : {kbEsc, TKeyCode('n')}) {
        SCOPED_TRACE(answer);
        TEditorFixture f(60, 16);
        TEditWindow* w = f.Open(TRect(0, 0, 30, 8), "", 1);
        ASSERT_NE(w, nullptr);
        bool asked = false;
        // The typed letter makes the untitled text modified, and that is what brings up the
        // question on quitting.
        f.Term().Type("x").Then([&] { Application->PutEvent(TEvent::Command(cmQuit)); });
        f.Term().Then([&] { asked = Shows(f.Term(), "Save untitled file?"); }).Key(answer);
        // Cancel: the program goes on until its script runs out; No: it ends.
        EXPECT_EQ(f.Run(), answer == kbEsc);
        EXPECT_TRUE(asked);
    }
}

TEST(FileEditor, AWriteThatFailsNamesTheFileAndLosesNothing) {
    TEditorFixture f(70, 16);
    WriteBytes("big.dat", "old text\r\n");
    TEditWindow* big = f.Open(TRect(0, 0, 30, 6), "big.dat", 1);
    // A missing folder does not stop the window from opening: the file counts as new, and the
    // error comes only at the save. Opened last, this window has the focus and gets the first
    // keys.
    TEditWindow* lost = f.Open(TRect(0, 6, 30, 12), "nodir/a.dat", 2);
    ASSERT_TRUE(big && lost);
    const std::string bigName = (fs::current_path() / "big.dat").string();
    bool createError = false, writeError = false;
    // A file in a directory that is not there cannot be created.
    f.Term().Type("typed").Key(Ctrl('K')).Key(TKeyCode('d')).Then([&] {
        createError = Shows(f.Term(), "Error creating file");
    });
    f.Term().Key(kbEnter);
    // A write cut short, as on a full disk.
    f.Term().Click(10, 1).Then([&] { big->Editor->InsertText(std::string(5000, 'x'), false); });
    // The click on screen row 1 brought big.dat's window to the front, so this save is for its
    // text, now 5,010 bytes long. The message is looked for in three pieces, as it may span
    // several rows.
    f.Term().Key(Ctrl('K')).Key(TKeyCode('d')).Then([&] {
        writeError =
            Shows(f.Term(), "Error writing file") && Shows(f.Term(), "big.dat") && Shows(f.Term(), "(File too large)");
    });
    f.Term().Key(kbEnter);
    {
        // The limit of 1,000 bytes holds for the whole process, so it is confined to the run and
        // gone before the checks. A write beyond it fails with EFBIG, the source of "File too
        // large".
        TFileSizeLimit limit(1000);
        f.Run();
    }
    EXPECT_TRUE(createError);
    EXPECT_TRUE(writeError);
    EXPECT_EQ(lost->Editor->GetText(), "typed");
    EXPECT_TRUE(lost->Editor->Modified);
    // The caret was still at the top of the file, so the inserted text stands before the old one;
    // the failed save took nothing from it.
    EXPECT_EQ(big->Editor->GetText(), std::string(5000, 'x') + "old text\r\n");
    EXPECT_TRUE(big->Editor->Modified);
    EXPECT_EQ(ReadBytes("big.dat"), "old text\r\n");
    // No temporary file and no backup left behind.
    EXPECT_EQ(DirList(), std::vector<std::string>{"big.dat"});
}

TEST(FileEditor, AFileThatCannotBeReadGetsABoxAndNoWindow) {
    // A directory, and a pipe that nobody writes to (refused at once).
    for (const char* name : {"sub", "pipe"}) {
        SCOPED_TRACE(name);
        TEditorFixture f(70, 16);
        fs::create_directory("sub");
        // mkfifo fails if the name is taken, so each round needs a folder without a pipe from the
        // round before.
        ASSERT_EQ(::mkfifo("pipe", 0600), 0);
        // Opening a pipe for reading normally waits for a writer, so without the watchdog a
        // mistake here would hang the test instead of failing it.
        TWatchdog watchdog(10);
        bool shown = false;
        TEditWindow* w = nullptr;
        // The box comes up while the window is made; the window is refused.
        f.Term().Then(
            [&] { w = Application->InsertWindow(std::make_unique<TEditWindow>(TRect(0, 0, 30, 8), name, 1)); });
        // Plays in the box's loop while the step before is still waiting inside InsertWindow.
        // Enter closes the box, and only then does InsertWindow return and w get its value.
        f.Term().Then([&] { shown = Shows(f.Term(), "Error reading file " + (fs::current_path() / name).string()); });
        f.Term().Key(kbEnter);
        f.Run();
        EXPECT_TRUE(shown);
        EXPECT_EQ(w, nullptr);
        EXPECT_EQ(Desktop->Current, nullptr);
    }
}

TEST(FileEditor, SaveAsTakesANameFromTheFileDialog) {
    TEditorFixture f(80, 25);
    TEditWindow* w = f.Open(TRect(0, 0, 40, 10), "", 1);
    ASSERT_NE(w, nullptr);
    std::string titleBefore, dialogTitle;
    f.Term().Type("hello").Then([&] { titleBefore = f.Term().Row(1); });
    f.Term().Key(Ctrl('K')).Key(TKeyCode('f')).Then([&] {
        dialogTitle = Shows(f.Term(), " Save file as ") ? "yes" : "";
    });
    // Ctrl+Backspace comes before the name, so that nothing already in the name line is left in
    // front of it.
    f.Term().Key(kbCtrlBack).Type("chosen.dat").Key(kbEnter);
    f.Run();
    EXPECT_NE(titleBefore.find(" Untitled "), std::string::npos) << titleBefore;
    EXPECT_EQ(dialogTitle, "yes");
    EXPECT_EQ(ReadBytes("chosen.dat"), "hello");
    // The short name typed in the dialog is stored as a full path, so later saves do not depend on
    // the current folder.
    EXPECT_EQ(w->Editor->FileName, (fs::current_path() / "chosen.dat").string());
    EXPECT_NE(f.Term().Row(1).find("chosen.dat"), std::string::npos) << f.Term().Row(1);
}

}  // namespace
