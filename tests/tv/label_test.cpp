// Labels focus their link and light up while it has the focus; static text
// centres, breaks and wraps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.h"
#include "tests/tv/tv_harness.h"
#include "tv/controls/label.h"
#include "tv/controls/static_text.h"
#include "tv/core/dialog.h"

using namespace tvtest;

namespace {

struct Labels : ::testing::Test {
    // Declared before D, so that the dialog is destroyed while the fixture still exists.
    TFixture F{30, 8};
    std::unique_ptr<TDialog> D;
    TView* First = nullptr;
    TView* Second = nullptr;
    TLabel* Label = nullptr;

    // The test below calls this again for each case: D gets a new dialog, and the pointers into
    // the old one are replaced.
    void SetUp() override {
        D = std::make_unique<TDialog>(TRect(0, 0, 30, 6), "");
        auto field = [](int y) {
            auto v = std::make_unique<TView>(TRect(12, y, 20, y + 1));
            v->Options |= ofSelectable;
            return v;
        };
        First = D->Insert(field(1));
        Label = D->Insert(std::make_unique<TLabel>(TRect(1, 1, 11, 2), "~М~одуль"_cp, First));
        // Inserted last, so it has the focus at the start and the label is not lit.
        Second = D->Insert(field(3));
    }
    // The label's cells on the screen: dialog (0, 0) is screen (0, 1).
    std::string LabelAttrs() { return F.Term.AttrRow(2, {{0x70, 'n'}, {0x7F, 'L'}, {0x7E, 'h'}}).substr(1, 10); }
};

TEST_F(Labels, AClickOrTheHotKeyFocusesTheLinkAndTheLabelLightsUp) {
    struct Case {
        const char* name;
        std::function<void(THeadlessTerminal&)> press;
    } cases[] = {
        {"click", [](auto& t) { t.Click(4, 2); }},
        {"Alt+hot letter (М is on V)", [](auto& t) { t.Key(kbAltV); }},
        {"plain hot letter", [](auto& t) { t.Type("м"_cp); }},
        {"plain Latin twin", [](auto& t) { t.Type("v"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the focus back on Second; otherwise the label would still be lit from the case
        // before.
        SetUp();
        std::string before, after;
        F.Term.Then([&] { before = LabelAttrs(); });
        c.press(F.Term);
        F.Term.Then([&] { after = LabelAttrs(); });
        ExecScript(D.get());
        // The hot letter in the second cell keeps its colour; lighting up changes only the n cells
        // to L.
        EXPECT_EQ(before, "nhnnnnnnnn");
        EXPECT_EQ(after, "LhLLLLLLLL");
        EXPECT_EQ(D->Current, First);
    }
}

// A leading \x03 centres the text up to the next \r, wrapped lines included, and is not part of
// the line. The literals are split after it because a, b and c are hex digits and would be read
// into the escape.
TEST(StaticTextLayout, CentresBreaksAndWraps) {
    struct Case {
        std::string_view text;
        int width;
        std::vector<std::string> lines;  // a leading '^' marks a centred line
    } cases[] = {
        {"abc", 10, {"abc"}},
        {"\x03"
         "abc",
         10,
         {"^abc"}},
        {"one two three", 7, {"one two", "three"}},
        {"one   two", 5, {"one", "two"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"a\rb", 10, {"a", "b"}},
        {"a\r\nb", 10, {"a", "b"}},
        {"a\r", 10, {"a", ""}},
        {"\x03"
         "a\r\x03\r\x03"
         "b",
         10,
         {"^a", "^", "^b"}},
        {"\x03"
         "aaa bbb\rccc",
         3,
         {"^aaa", "^bbb", "ccc"}},
        {" lead", 10, {" lead"}},
        {"", 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        std::vector<std::string> got;
        // Start and Length index the original text. "one two three" at width 7 gives "one two",
        // which just fits, and "three"; the blank at the break belongs to neither.
        for (const TTextLine& l : LayoutText(c.text, c.width))
            got.push_back(std::string(l.Centred ? "^" : "").append(c.text.substr(l.Start, l.Length)));
        EXPECT_EQ(got, c.lines);
    }
}

TEST(StaticText, DrawsCentredAndPlainLinesInItsColour) {
    TFixture f(12, 6);
    auto d = std::make_unique<TDialog>(TRect(0, 0, 12, 4), "");
    d->Insert(std::make_unique<TStaticText>(TRect(1, 1, 11, 3),
                                            "\x03"
                                            "ab\rleft"));
    // The desktop takes the dialog over, so d is null from here on.
    Desktop->Insert(std::move(d));
    std::vector<std::string> rows;
    f.Term.Then([&] { rows = {f.Term.Row(2), f.Term.Row(3), f.Term.AttrRow(2, {{0x70, 'g'}, {0x7F, 'W'}})}; });
    RunScript(*f.App);
    // The text is ten cells wide: (10 - 2) / 2 = 4 blanks before "ab".
    EXPECT_EQ(rows[0], "║    ab    ║");
    EXPECT_EQ(rows[1], "║left      ║");
    // The blanks beside the text have its colour too.
    EXPECT_EQ(rows[2], "WggggggggggW");
}

}  // namespace
