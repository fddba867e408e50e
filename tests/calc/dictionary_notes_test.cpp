// The notes on a dictionary follow the loader's reading: tokens cross line
// ends, CR, LF and CR LF each end a line, Ctrl+Z ends the file.
#include <gtest/gtest.h>

#include "calc/dictionary_notes.h"

namespace {

using K = TDictionaryNote::TKind;

struct TExpected {
    K Kind;
    std::int32_t Line;
    std::string Text;
};

}  // namespace

TEST(DictionaryNotesTest, FollowTheLoadersReading) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<TExpected> notes;
    } cases[] = {
        {"clean, with blank lines", "20 1\r\n\r\n25 2 rest ignored\r\n\r\n", {}},
        {"a quantity typed with a letter", "20 1\r\n47 l\r\n50 1\r\n", {{K::EndsReading, 2, "47 l"}}},
        {"lone CR and LF line ends", "20 1\r25 1\n30 x\r\n", {{K::EndsReading, 3, "30 x"}}},
        {"a quantity on the next line", "30\n\n40 2\n", {{K::QuantityBelow, 1, "30"}}},
        {"nothing after Ctrl+Z",
         "20 1\r\n\x1a"
         "30 x\r\n",
         {}},
        {"order, repeats and zeros",
         "20 1\r\n30 1\r\n25 0\r\n30 2\r\n",
         {{K::OutOfOrder, 3, "25 0"}, {K::NotHeld, 3, "25 0"}, {K::Repeated, 4, "30 2"}}},
        {"tooth numbers outside the range",
         "0 1\r\n400 1\r\nx 1\r\n399 1\r\n",
         {{K::NotAToothNumber, 1, "0 1"}, {K::NotAToothNumber, 2, "400 1"}, {K::NotAToothNumber, 3, "x 1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<TDictionaryNote> notes = DictionaryNotes(c.bytes).Notes;
        ASSERT_EQ(notes.size(), c.notes.size());
        for (std::size_t k = 0; k < notes.size(); ++k) {
            EXPECT_EQ(notes[k].Kind, c.notes[k].Kind) << k;
            EXPECT_EQ(notes[k].Line, c.notes[k].Line) << k;
            EXPECT_EQ(notes[k].Text, c.notes[k].Text) << k;
        }
    }
}

// A file of many repeated lines keeps the first few notes of a kind and counts
// the rest, the other kinds unaffected.
TEST(DictionaryNotesTest, KeepAtMostSoManyOfAKindAndCountTheRest) {
    const TDictionaryNotes notes = DictionaryNotes("20 1\r\n20 1\r\n20 1\r\n20 1\r\n20 1\r\n10 0\r\n", 2);
    ASSERT_EQ(notes.Notes.size(), 4u);
    EXPECT_EQ(notes.Notes[0].Kind, K::Repeated);
    EXPECT_EQ(notes.Notes[0].Line, 2);
    EXPECT_EQ(notes.Notes[1].Line, 3);
    EXPECT_EQ(notes.Notes[2].Kind, K::OutOfOrder);
    EXPECT_EQ(notes.Notes[3].Kind, K::NotHeld);
    EXPECT_EQ(notes.Notes[3].Text, "10 0");
    EXPECT_EQ(notes.Unlisted[std::size_t(K::Repeated)], 2);
    EXPECT_EQ(notes.Unlisted[std::size_t(K::OutOfOrder)], 0);
    EXPECT_EQ(DictionaryNotes("20 1\r\n20 1\r\n20 1\r\n20 1\r\n20 1\r\n10 0\r\n").Notes.size(), 6u);
}
