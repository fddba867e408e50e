// Find and replace through the standard dialogs: found text selected, the
// failure box, the options, replacing with and without the prompt, and
// where the prompt stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tv/editor_support.h"

using namespace tvtest;

namespace {

// Drives the find and replace dialogs by keys on a headless screen and checks the text, the
// selection and the boxes shown. TFindFixture writes a file and opens it in a window. A test
// queues keys and Then steps on the terminal, and Run plays them in order, so locals filled in the
// steps have their values only after Run. The search strings and option flags are static in
// TEditor: they carry over between dialogs within a test, and the base fixture resets them.
constexpr TKeyCode Ctrl(char letter) { return TKeyCode((ScanCodeOf(letter) << 8) | (letter - 'A' + 1)); }

bool Shows(const THeadlessTerminal& t, const std::string& text) {
    for (const std::string& row : t.Rows())
        if (row.find(text) != std::string::npos) return true;
    return false;
}

struct TFindFixture : TEditorFixture {
    TEditWindow* W = nullptr;
    explicit TFindFixture(const std::string& text, TRect r = TRect(0, 0, 60, 20)) : TEditorFixture(70, 24) {
        WriteBytes("a.txt", text);
        W = Open(r, "a.txt", 1);
    }
    std::string Text() const { return W->Editor->GetText(); }
};

TEST(EditorFind, FindsSelectsSearchesAgainAndSaysWhenThereIsNoMore) {
    TFindFixture f("Alpha beta\r\nalpha BETA alpha\r\n");
    ASSERT_NE(f.W, nullptr);
    std::vector<std::string> selections;
    bool dialog = false, failed = false;
    auto sel = [&] { selections.push_back(f.W->Editor->SelectedText()); };
    f.Term().Key(Ctrl('Q')).Key(TKeyCode('f')).Then([&] {
        dialog = Shows(f.Term(), " Find ") && Shows(f.Term(), "Text to find") &&
                 Shows(f.Term(), "[ ] Case sensitive") && Shows(f.Term(), "[ ] Whole words only");
    });
    // With case ignored the matches start at offsets 0, 12 and 23, so the first search and two
    // repeats find all three and the third Ctrl+L fails.
    f.Term().Type("alpha").Key(kbEnter).Then(sel);
    f.Term().Key(Ctrl('L')).Then(sel).Key(Ctrl('L')).Then(sel);
    f.Term().Key(Ctrl('L')).Then([&] { failed = Shows(f.Term(), "Search string not found."); }).Key(kbEnter);
    // Case sensitive now, from the start.
    f.Term().Key(kbCtrlPgUp).Key(Ctrl('Q')).Key(TKeyCode('f')).Key(kbAltC).Key(kbEnter).Then(sel);
    f.Run();
    EXPECT_TRUE(dialog);
    EXPECT_TRUE(failed);
    EXPECT_EQ(selections, (std::vector<std::string>{"Alpha", "alpha", "alpha", "alpha"}));
    // The second dialog was given only Alt+C, as the search text had stayed from the first. Case
    // sensitive, "alpha" skips "Alpha" at 0 and stops at 12, after ten characters and CR LF.
    EXPECT_EQ(f.W->Editor->SelStart, 12u);
    EXPECT_EQ(f.Text(), "Alpha beta\r\nalpha BETA alpha\r\n");
    EXPECT_FALSE(f.W->Editor->Modified);
    EXPECT_EQ(TEditor::EditorFlags & efCaseSensitive, efCaseSensitive);
}

TEST(EditorFind, ReplaceWithAndWithoutThePrompt) {
    struct Case {
        const char* name;
        std::vector<TKeyCode> options;  // in the replace dialog
        std::vector<TKeyCode> answers;  // to "Replace this occurence?"
        std::string text;
    } cases[] = {
        {"one with the prompt, Yes", {}, {TKeyCode('y')}, "b1 a2 xa a3\r\na4"},
        {"one with the prompt, No", {}, {TKeyCode('n')}, "a1 a2 xa a3\r\na4"},
        {"all with the prompt: Yes, No, Yes, Cancel",
         {kbAltR},
         {TKeyCode('y'), TKeyCode('n'), TKeyCode('y'), kbEsc},
         "b1 a2 xb a3\r\na4"},
        {"all without the prompt", {kbAltR, kbAltP}, {}, "b1 b2 xb b3\r\nb4"},
        {"whole words only, all, no prompt", {kbAltR, kbAltP, kbAltW}, {}, "a1 a2 xa a3\r\na4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFindFixture f("a1 a2 xa a3\r\na4");
        ASSERT_NE(f.W, nullptr);
        int prompts = 0;
        f.Term().Key(Ctrl('Q')).Key(TKeyCode('a')).Type("a").Key(kbTab).Type("b");
        // The fixture starts with the prompt option on, so Alt+P switches it off.
        for (TKeyCode k : c.options) f.Term().Key(k);
        f.Term().Key(kbEnter);
        // A look at the screen goes before each answer, so the count is right only if a prompt was
        // up every time. Yes, No, Yes, Cancel meets a1, a2, xa and a3; a4 is never reached.
        for (TKeyCode k : c.answers)
            f.Term().Then([&] { prompts += Shows(f.Term(), "Replace this occurence?"); }).Key(k);
        bool notFound = false;
        f.Term().Then([&] { notFound = Shows(f.Term(), "Search string not found."); });
        f.Run();
        EXPECT_EQ(prompts, int(c.answers.size()));
        EXPECT_EQ(f.Text(), c.text);
        // Only a whole-word search for "a" finds nothing here.
        EXPECT_EQ(notFound, c.text == "a1 a2 xa a3\r\na4" && c.answers.empty());
    }
}

TEST(EditorFind, FindingOrReplacingWhatIsNotThereChangesNothing) {
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        TFindFixture f("gear 20\r\n");
        ASSERT_NE(f.W, nullptr);
        // The step to the right takes the cursor off the start, so a failed search that put it
        // back to 0 would show.
        f.Term().Key(kbRight).Key(Ctrl('Q')).Key(TKeyCode(replace ? 'a' : 'f')).Type("zz");
        if (replace) f.Term().Key(kbTab).Type("yy").Key(kbAltR).Key(kbAltP);
        bool failed = false;
        f.Term().Key(kbEnter).Then([&] { failed = Shows(f.Term(), "Search string not found."); }).Key(kbEnter);
        f.Run();
        EXPECT_TRUE(failed);
        EXPECT_EQ(f.Text(), "gear 20\r\n");
        EXPECT_FALSE(f.W->Editor->Modified);
        EXPECT_EQ(f.W->Editor->CurPtr, 1u);
    }
}

TEST(EditorFind, ThePromptStandsClearOfTheFoundText) {
    // The found word on the window's first line (screen row 2), then on a
    // line near the bottom (row 19): the box moves out of the way.
    std::string text = "find\r\n";
    // Sixteen filler lines put the second word at line index 17. All the text fits in the window's
    // 19 rows, so nothing scrolls and the word stands on row 17 + 2 = 19.
    for (int i = 0; i < 16; ++i) text += "-\r\n";
    text += "find\r\n";
    TFindFixture f(text, TRect(0, 0, 60, 21));
    ASSERT_NE(f.W, nullptr);
    std::vector<int> rowsOfBox, rowsOfText;
    auto look = [&] {
        int box = -1;
        for (int y = 0; y < 24; ++y)
            if (f.Term().Row(y).find("Replace this occurence?") != std::string::npos) box = y;
        rowsOfBox.push_back(box);
        rowsOfText.push_back(f.W->Editor->CurPos.y - f.W->Editor->Delta.y + 2);
        EXPECT_NE(f.Term().Row(rowsOfText.back()).find("find"), std::string::npos);
    };
    f.Term().Key(Ctrl('Q')).Key(TKeyCode('a')).Type("find").Key(kbTab).Type("x").Key(kbAltR).Key(kbEnter);
    f.Term().Then(look).Key(TKeyCode('n')).Then(look).Key(kbEsc);
    f.Run();
    ASSERT_EQ(rowsOfBox.size(), 2u);
    EXPECT_EQ(rowsOfText, (std::vector<int>{2, 19}));
    EXPECT_GT(rowsOfBox[0], 10);  // at the bottom
    EXPECT_LT(rowsOfBox[1], 10);  // at the top
}

TEST(EditorFind, PromptBoundsOnTheDesktop) {
    const TRect desk(0, 1, 80, 24);
    // The 40 by 7 box is centred across 80 columns: (80 - 40) / 2 = 20. It sits low for a cursor
    // at y 9 and moves to the desktop's top from y 10.
    EXPECT_EQ(ReplacePromptBounds({10, 3}, desk), TRect(20, 15, 60, 22));
    EXPECT_EQ(ReplacePromptBounds({10, 9}, desk), TRect(20, 15, 60, 22));
    EXPECT_EQ(ReplacePromptBounds({10, 10}, desk), TRect(20, 1, 60, 8));
    EXPECT_EQ(ReplacePromptBounds({10, 20}, desk), TRect(20, 1, 60, 8));
}

}  // namespace
