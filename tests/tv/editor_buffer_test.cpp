// The editor's gap buffer, its undo record and its search, without a screen.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/cp866.h"
#include "tv/editor/editor_buffer.h"
#include "tv/editor/editor_search.h"
#include "tv/editor/editor_undo.h"

namespace {

TEST(EditBuffer, RandomEditsMatchAPlainStringWithLinesAndLineEnds) {
    // A plain string edited the same way is the reference; positions of the
    // edits jump around so that the gap moves both ways and grows.
    std::mt19937 rng(7);
    std::string model = "one\r\ntwo\nthree\r\n";
    TEditBuffer b;
    b.Assign(model);
    const std::string pieces[] = {"", "x", "\r\n", "\n", "ab\ncd", std::string(5000, 'z') + "\n"};
    for (int step = 0; step < 400; ++step) {
        const std::size_t pos = rng() % (model.size() + 1);
        const std::size_t len = std::min<std::size_t>(rng() % 8, model.size() - pos);
        const std::string& ins = pieces[rng() % std::size(pieces)];
        EXPECT_EQ(b.Replace(pos, len, ins), model.substr(pos, len));
        model.replace(pos, len, ins);
        ASSERT_EQ(b.Length(), model.size());
        ASSERT_EQ(b.LineEnds(), std::size_t(std::count(model.begin(), model.end(), '\n')));
        const std::size_t probe = rng() % (model.size() + 1);
        const std::size_t lf = model.rfind('\n', probe == 0 ? std::string::npos : probe - 1);
        const std::size_t start = probe == 0 ? 0 : (lf == std::string::npos ? 0 : lf + 1);
        ASSERT_EQ(b.LineStart(probe), start) << step;
        ASSERT_EQ(b.FindEnd(probe), std::min(model.find('\n', probe), model.size())) << step;
        const std::size_t from = rng() % (model.size() + 1);
        const std::size_t to = from + rng() % (model.size() - from + 1);
        ASSERT_EQ(b.CountEnds(from, to),
                  std::size_t(std::count(model.begin() + long(from), model.begin() + long(to), '\n')));
    }
    EXPECT_EQ(b.Text(), model);
}

TEST(EditBuffer, LineEndsAreCrLfOrLfAndALoneCrIsText) {
    TEditBuffer b;
    b.Assign("ab\r\ncd\nx\ry\r\n\r\n");
    struct Case {
        std::size_t pos, start, end, next;
    } cases[] = {
        {0, 0, 2, 4},                        // "ab" ends at its CR LF
        {5, 4, 6, 7},                        // "cd" at its LF
        {8, 7, 10, 12},                      // "x\ry": the lone CR is a character of the line
        {12, 12, 12, 14}, {14, 14, 14, 14},  // the empty last line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        EXPECT_EQ(b.LineStart(c.pos), c.start);
        EXPECT_EQ(b.LineEnd(c.pos), c.end);
        EXPECT_EQ(b.NextLine(c.pos), c.next);
    }
    EXPECT_EQ(b.PrevLine(8), 4u);
    EXPECT_EQ(b.PrevLine(2), 0u);
    EXPECT_EQ(b.LineEnds(), 4u);
}

TEST(EditUndo, ARunOfTypingAndBackspacesIsOneEdit) {
    // Replaying the record on the text must give the text before the run.
    std::string text = "hello world";
    TEditUndo u;
    auto edit = [&](std::size_t pos, std::size_t len, const std::string& ins) {
        u.Record(pos, text.substr(pos, len), ins.size());
        text.replace(pos, len, ins);
    };
    edit(5, 0, ",");  // typing after "hello"
    edit(6, 0, " my");
    edit(8, 1, "");  // Backspaces over the typed text...
    edit(7, 1, "");
    edit(6, 1, "");
    edit(6, 0, "");  // (nothing)
    edit(5, 1, "");
    edit(4, 1, "");  // ... and on into the old text: "o"
    edit(4, 1, "");  // Del of the blank after it
    ASSERT_FALSE(u.Empty);
    std::string undone = text;
    undone.replace(u.Start, u.Inserted, u.Deleted);
    EXPECT_EQ(undone, "hello world");
    EXPECT_EQ(text, "hellworld");

    // An edit elsewhere starts a new record.
    edit(0, 1, "J");
    EXPECT_EQ(u.Start, 0u);
    EXPECT_EQ(u.Deleted, "h");
    EXPECT_EQ(u.Inserted, 1u);
}

TEST(EditSearch, CaseAndWholeWordsOnCyrillicText) {
    TEditBuffer b;
    b.Assign("Шестерня шестерни ШЕСТЕРНЯ, ёлка Ёлка_1 ёлка"_cp);
    struct Case {
        std::string_view what;
        std::uint16_t options;
        std::size_t from, expect;
    } cases[] = {
        {"шестерня"_cp, 0, 0, 0},
        {"шестерня"_cp, efCaseSensitive, 0, kNotFound},
        {"ШЕСТЕРНЯ"_cp, efCaseSensitive, 0, 18},
        {"шестерн"_cp, efWholeWordsOnly, 0, kNotFound},
        {"шестерни"_cp, efWholeWordsOnly, 0, 9},
        {"ёлка"_cp, efWholeWordsOnly, 0, 28},
        {"ЁЛКА"_cp, efWholeWordsOnly, 29, 40},  // "Ёлка_1" is one word
        {"ёлка"_cp, efCaseSensitive, 29, 40},
        {"", 0, 0, kNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cp866::ToUtf8(c.what));
        EXPECT_EQ(FindText(b, c.from, c.what, c.options), c.expect);
    }
    EXPECT_EQ(b.Text(), std::string("Шестерня шестерни ШЕСТЕРНЯ, ёлка Ёлка_1 ёлка"_cp));
}

}  // namespace
