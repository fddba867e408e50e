/*
 * Each test writes a dictionary as raw bytes, runs the loader or the step that creates the file,
 * and checks the table, the file and the messages left behind. Accepted tooth numbers sit in Teeth
 * from index 1 up to Count, their texts go to Entries, and Quantity is indexed by the tooth number
 * itself. The fixture holds the file names and a recording notifier shared by the steps of one
 * test, so the messages of successive loads add up. Most tests load into a fresh table; those
 * about reloading keep one table across calls, because an earlier load shows through.
 */
#include "calc/dictionary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "tests/support/scratch_dir.h"

namespace {

// Keeps a copy of each text, since the view passed in need not outlive the call. The order of
// texts is the order of the calls.
class TRecordingNotifier : public TSilentHost {
public:
    void InformationBox(std::string_view text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
};

std::vector<std::string> EntryTexts(const TGearTable& t) {
    std::vector<std::string> out;
    for (const TGearItem& item : t.Entries) out.push_back(item.ToothText);
    return out;
}

// Slot 0 is skipped because the list starts at index 1. This is meaningful only after a line was
// accepted: with nothing accepted Count is still 1, and the result would be one number that is no
// gear.
std::vector<std::int32_t> AcceptedTeeth(const TGearTable& t) {
    return std::vector<std::int32_t>(t.Teeth.begin() + 1, t.Teeth.begin() + 1 + t.Count);
}

class DictionaryTest : public ::testing::Test {
protected:
    // Loads the bytes as the machine's dictionary into a fresh table.
    std::unique_ptr<TGearTable> Load(std::string_view bytes) {
        WriteBytes(files_.DictionaryFile, bytes);
        // A new table for each load, so a slot expected to be 0 cannot hold a number from the case
        // before.
        auto t = std::make_unique<TGearTable>();
        LoadDictionary(TDictionaryLoad::Quiet, *t, files_, &notifier_);
        return t;
    }

    // Declared first, so it is constructed before the members below and destroyed after them.
    TScratchDir dir_;
    TWorkFiles files_ = [] {
        TWorkFiles f;
        f.DictionaryFile = "17      .dat";
        f.MachineTitle = "M200 N17";
        return f;
    }();
    TRecordingNotifier notifier_;
};

TEST_F(DictionaryTest, LoadingRules) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::int32_t> teeth;
        std::vector<std::string> entries;
        std::int32_t rejectedSlot;  // Teeth[Count + 1]
    } cases[] = {
        {"the worked example", "20 2\r\n0 5\r\n25 1\r\n400 1\r\n30 3\r\n", {20, 25, 30}, {"20", "25", "30"}, 0},
        {"range ends", "1 1\r\n399 1\r\n0 1\r\n400 1\r\n-5 1\r\n", {1, 399}, {"1", "399"}, -5},
        {"quantity taken from the next line", "30\r\n40 2\r\n", {30}, {"30"}, 0},
        {"blank lines", "\r\n20 2\r\n\r\n\r\n25 1\r\n\r\n", {20, 25}, {"20", "25"}, 0},
        {"repeated tooth number", "30 1\r\n30 4\r\n", {30, 30}, {"30", "30"}, 0},
        {"descending", "50 1\r\n40 1\r\n30 1\r\n", {50, 40, 30}, {"50", "40", "30"}, 0},
        {"bad quantity ends the load", "20 2\r\n25 x\r\n30 1\r\n", {20}, {"20"}, 25},
        {"bad tooth number is skipped", "20 2\r\nabc 1\r\n30 1\r\n", {20, 30}, {"20", "30"}, 0},
        {"rest of the line ignored", "20 2 any text 7\r\n25 1 ;\r\n", {20, 25}, {"20", "25"}, 0},
        {"LF, lone CR, no final line end", "20 2\n25 1\r30 3", {20, 25, 30}, {"20", "25", "30"}, 0},
        {"Ctrl+Z ends the file",
         "20 2\r\n\x1a"
         "25 1\r\n",
         {20},
         {"20"},
         0},
        {"leading zeros", "030 1\r\n", {30}, {"30"}, 0},
        {"quantity glued to text", "20 2\r\n25 1;\r\n30 1\r\n", {20}, {"20"}, 25},
    };
    for (const auto& c : cases) {
        const auto t = Load(c.bytes);
        EXPECT_EQ(AcceptedTeeth(*t), c.teeth) << c.what;
        EXPECT_EQ(EntryTexts(*t), c.entries) << c.what;
        // A tooth number is stored in the next slot before it is judged, and a rejected one stays
        // there until another overwrites it. In "range ends" 0, 400 and -5 all land in slot 3,
        // leaving -5. In the worked example 25 replaces 0 and 30 replaces 400, so slot 4 is still
        // 0.
        EXPECT_EQ(t->Teeth[std::size_t(t->Count) + 1], c.rejectedSlot) << c.what;
        // Smallest and Largest are the first and last accepted numbers, not a true minimum and
        // maximum: "descending" gives Smallest 50 and Largest 30. The order of the file therefore
        // matters.
        EXPECT_EQ(t->Smallest, c.teeth.front()) << c.what;
        EXPECT_EQ(t->Largest, c.teeth.back()) << c.what;
        EXPECT_EQ(t->SmallestSq, c.teeth.front() * c.teeth.front()) << c.what;
        EXPECT_EQ(t->LargestSq, c.teeth.back() * c.teeth.back()) << c.what;
    }
    EXPECT_TRUE(notifier_.texts.empty());  // the quiet form says nothing
}

TEST_F(DictionaryTest, Quantities) {
    auto t = Load("20 2\r\n0 5\r\n25 1\r\n400 1\r\n30 3\r\n");
    EXPECT_EQ(t->Quantity[20], 2);
    EXPECT_EQ(t->Quantity[25], 1);
    EXPECT_EQ(t->Quantity[30], 3);
    EXPECT_EQ(t->Quantity[0], 0);  // a rejected line sets nothing

    // Tokens cross line ends, so 40 becomes the quantity of 30 and the 2 after it is dropped as
    // the rest of that line. Tooth number 40 is never entered.
    t = Load("30\r\n40 2\r\n");
    EXPECT_EQ(t->Quantity[30], 40);
    EXPECT_EQ(t->Quantity[40], 0);

    t = Load("30 1\r\n30 4\r\n");
    EXPECT_EQ(t->Quantity[30], 4);  // the later line wins

    // Outside 16 bits: clamped, so "very many" stays many and never wraps
    // to a negative count.
    t = Load("20 70000\r\n21 -70000\r\n22 32767\r\n23 99999999999999999999\r\n");
    EXPECT_EQ(t->Quantity[20], 32767);
    EXPECT_EQ(t->Quantity[21], -32768);
    EXPECT_EQ(t->Quantity[22], 32767);
    // The unreadable quantity ends the load at 23, so the three clamped or exact lines before it
    // are all that is accepted.
    EXPECT_EQ(AcceptedTeeth(*t), (std::vector<std::int32_t>{20, 21, 22}));  // 20 digits: not a number
}

// With nothing accepted the table still reports one gear, so Count cannot tell an empty dictionary
// from one with a single line. Entries can, as its size is then 0. Slot 1 shows the last tooth
// number tried: 400 after "0 5" and "400 1".
TEST_F(DictionaryTest, NothingAccepted) {
    struct Case {
        const char* what;
        std::string bytes;
        std::int32_t first;
    } cases[] = {
        {"empty file", "", 0},
        {"only rejected lines", "0 5\r\n400 1\r\n", 400},
        {"only a bad token", "abc\r\n", 0},
        {"tooth number beyond 32 bits", "99999999999 1\r\n", 2147483647},
    };
    for (const auto& c : cases) {
        const auto t = Load(c.bytes);
        EXPECT_EQ(t->Count, 1) << c.what;
        EXPECT_EQ(t->Teeth[1], c.first) << c.what;
        EXPECT_EQ(t->Smallest, c.first) << c.what;
        // The square keeps only its low 32 bits. For 2147483647 that is 1, while 400 gives the
        // plain 160000. The multiplication is done in 64 bits and cut through an unsigned type, so
        // the expected value is formed without signed overflow.
        EXPECT_EQ(t->SmallestSq, std::int32_t(std::uint32_t(std::int64_t(c.first) * c.first))) << c.what;
        EXPECT_EQ(t->Entries.size(), 0u) << c.what;
        // Slot 1 may hold 0 here, yet "0" must not pass as a gear.
        EXPECT_FALSE(IsGear("0", *t)) << c.what;
    }
}

// The same table is loaded three times. An empty or missing file resets Count and Entries but
// writes no tooth number, so the 45 of the first load remains in slot 1 and must not be taken for
// a gear.
TEST_F(DictionaryTest, EmptyOrMissingFileKeepsTheOldFirstTooth) {
    TGearTable t;
    WriteBytes(files_.DictionaryFile, "45 1\r\n50 1\r\n");
    LoadDictionary(TDictionaryLoad::Quiet, t, files_, nullptr);
    ASSERT_EQ(t.Count, 2);
    WriteBytes(files_.DictionaryFile, "");
    LoadDictionary(TDictionaryLoad::Quiet, t, files_, nullptr);
    EXPECT_EQ(t.Count, 1);
    EXPECT_EQ(t.Teeth[1], 45);
    EXPECT_EQ(t.Entries.size(), 0u);
    std::filesystem::remove(files_.DictionaryFile);
    LoadDictionary(TDictionaryLoad::Quiet, t, files_, nullptr);
    EXPECT_EQ(t.Count, 1);
    EXPECT_EQ(t.Teeth[1], 45);
    EXPECT_EQ(t.Entries.size(), 0u);
}

TEST_F(DictionaryTest, MoreThan200LinesAreAllKept) {
    std::string bytes;
    for (int n = 1; n <= 250; ++n) bytes += std::to_string(n) + " 1\r\n";
    // One rejected line after 250 accepted ones needs slot 251, so the table must have room for
    // one number more than it accepts.
    bytes += "0 0\r\n";
    const auto t = Load(bytes);
    ASSERT_EQ(t->Count, 250);
    EXPECT_EQ(t->Teeth[250], 250);
    EXPECT_EQ(t->Teeth[251], 0);  // the rejected slot
    EXPECT_EQ(t->Largest, 250);
    EXPECT_EQ(t->LargestSq, 62500);
    EXPECT_EQ(t->Entries.size(), 250u);
    EXPECT_TRUE(IsGear("250", *t));
}

// "30" is the end of "130" and the start of "300", so a search for a part of the text would
// wrongly find it. The comparison is also exact about blanks.
TEST_F(DictionaryTest, IsGearMatchesWholeTexts) {
    auto t = Load("130 1\r\n300 1\r\n");
    EXPECT_FALSE(IsGear("30", *t));
    EXPECT_FALSE(IsGear("", *t));
    EXPECT_TRUE(IsGear("300", *t));
    t = Load("130 1\r\n300 1\r\n30 0\r\n");
    EXPECT_TRUE(IsGear("30", *t));  // held 0 times still passes
    EXPECT_FALSE(IsGear(" 30", *t));
}

TEST_F(DictionaryTest, EnsureCopiesTheTemplateOnceAndSaysWhichCase) {
    // The template mixes LF, CR and CR LF line ends, has a line of 300 digits, and carries text
    // after Ctrl+Z that must not reach the copy.
    WriteBytes("davuz.dat", "23 1\n24 1\r25 2\r\n" + std::string(300, '7') +
                                "\r\n\x1a"
                                "99 9\r\n");
    TGearTable table;
    LoadDictionary(TDictionaryLoad::EnsureExists, table, files_, &notifier_);
    // Line by line, each cut to 255 characters and ended by CR LF, up to the mark.
    EXPECT_EQ(ReadBytes(files_.DictionaryFile), "23 1\r\n24 1\r\n25 2\r\n" + std::string(255, '7') + "\r\n");
    ASSERT_EQ(notifier_.texts.size(), 1u);
    EXPECT_EQ(notifier_.texts[0],
              "\x03" + std::string("Создаю словарь имеющихся шестеренок для станка : "_cp) + "M200 N17");
    EXPECT_EQ(table.Count, 3);  // then loaded: the long line is a rejected tooth number

    // A different content from the template, so that a second copy would show up as lost edits.
    WriteBytes(files_.DictionaryFile, "40 2\r\n");  // edited since: stays as it is
    LoadDictionary(TDictionaryLoad::EnsureExists, table, files_, &notifier_);
    ASSERT_EQ(notifier_.texts.size(), 2u);
    EXPECT_EQ(notifier_.texts[1],
              "\x03" + std::string("Откpываю словарь имеющихся шестеренок для станка : "_cp) + "M200 N17");
    EXPECT_EQ(ReadBytes(files_.DictionaryFile), "40 2\r\n");
    EXPECT_EQ(AcceptedTeeth(table), std::vector<std::int32_t>{40});
}

TEST_F(DictionaryTest, MessagesKeepTheirLatinLetter) {
    // The first call creates the file and the second finds it, which is why the opening message is
    // at index 1.
    EnsureDictionary(files_, &notifier_);
    EnsureDictionary(files_, &notifier_);
    ASSERT_EQ(notifier_.texts.size(), 2u);
    // "Откpываю" is spelled with a Latin p.
    EXPECT_EQ(notifier_.texts[1].substr(1, 8),
              "\x8e\xe2\xaa"
              "p"
              "\xeb\xa2\xa0\xee");
}

// Without a template the file is still created, with no bytes in it, and the message is the one
// for creating.
TEST_F(DictionaryTest, MissingTemplateGivesAnEmptyDictionary) {
    EnsureDictionary(files_, &notifier_);
    EXPECT_EQ(ReadBytes(files_.DictionaryFile), "");
    ASSERT_EQ(notifier_.texts.size(), 1u);
    EXPECT_EQ(notifier_.texts[0].substr(1, 6), "Создаю"_cp);
}

TEST_F(DictionaryTest, QuietLoadCreatesNothing) {
    TGearTable t;
    LoadDictionary(TDictionaryLoad::Quiet, t, files_, &notifier_);
    EXPECT_EQ(ReadBytes(files_.DictionaryFile), "<missing>");
    EXPECT_TRUE(notifier_.texts.empty());
    EXPECT_EQ(t.Count, 1);
}

TEST_F(DictionaryTest, RealTemplate) {
    // A copy is loaded under the machine's file name, so the template in the source tree is only
    // read.
    std::filesystem::copy_file(HOBGEARS_SOURCE_DIR "/data/davuz.dat", files_.DictionaryFile);
    TGearTable t;
    LoadDictionary(TDictionaryLoad::Quiet, t, files_, nullptr);
    EXPECT_EQ(t.Count, 41);
    EXPECT_EQ(t.Smallest, 23);
    EXPECT_EQ(t.Largest, 100);
    EXPECT_EQ(t.SmallestSq, 529);
    EXPECT_EQ(t.LargestSq, 10000);
    EXPECT_EQ(t.Quantity[25], 2);
    EXPECT_EQ(t.Quantity[40], 2);
    EXPECT_EQ(t.Quantity[70], 2);
    EXPECT_EQ(t.Quantity[23], 1);
    EXPECT_TRUE(IsGear("98", t));
    EXPECT_FALSE(IsGear("99", t));
}

}  // namespace
