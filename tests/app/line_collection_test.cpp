/*
 * Writes list files byte by byte, loads them through TLineCollection and compares the lines it
 * holds with expected ones. The archive and results modes list every distinct line in unsigned
 * byte order, while the suitable mode keeps only the lines that IsSuitableLine accepts for the
 * header line and tolerance in the settings. ModelList builds the same list in a slower and
 * simpler way, as a reference for inputs too large to write out. The remaining tests replace the
 * file or its reading with something that fails, and expect an empty list and a status that
 * returns to idle.
 */
#include "results/line_collection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "calc/settings.h"
#include "common/status_phase.h"
#include "platform/text_file.h"
#include "tests/support/process_limits.h"
#include "tests/support/scratch_dir.h"

namespace {

// Copies the lines into strings, so that the result outlives the temporary collection most callers
// pass in.
std::vector<std::string> Lines(const TLineCollection& c) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < c.Count(); ++i) out.emplace_back(c.At(i));
    return out;
}

class LineCollectionTest : public ::testing::Test {
protected:
    LineCollectionTest() {
        files_.ListFile = "list.txt";
        // The defaults must be loaded first, as the header line is composed from them.
        LoadDefaultSettings(settings_);
        settings_.HeaderLine = SettingsHeaderLine(settings_);  // as read back after saving
    }

    std::vector<std::string> Load(ListMode mode, std::string_view bytes) {
        WriteBytes(files_.ListFile, bytes);
        return Lines(TLineCollection(mode, {}, files_, settings_));
    }

    // An archive line as the results window composes it.
    static std::string ArchiveLine(const std::string& header, const std::string& error) {
        // The first 35 header characters, two blanks and eight more characters put a ten-character
        // error into columns 46-55. Callers have to keep that width, or the columns behind it
        // move. Column 36 is a blank here whatever the header holds there.
        return header.substr(0, 35) + "  " + "    4   " + error + "    70  20  25  79  ";
    }

    TScratchDir dir_;
    TWorkFiles files_;
    TMachineSettings settings_;
};

// The bytes 0x80 and 0xFF must come after the letters; compared as signed characters they would
// come before them. Repeated lines appear once, and an empty line is an entry like the others.
TEST_F(LineCollectionTest, SortedDistinctInUnsignedByteOrder) {
    const std::string bytes =
        "b\r\n\x80"
        "high\r\na\r\nab\r\nb\r\n\r\nZ\r\na\r\n\xff\r\n";
    const std::vector<std::string> expected = {"",
                                               "Z",
                                               "a",
                                               "ab",
                                               "b",
                                               "\x80"
                                               "high",
                                               "\xff"};
    for (ListMode mode : {lmArchive, lmResults}) EXPECT_EQ(Load(mode, bytes), expected);
}

TEST_F(LineCollectionTest, LineEndsAndLongLines) {
    // LF, a lone CR and CRLF each end a line. The line of 300 characters is cut to 255 without its
    // rest becoming another line, and the last line counts though nothing ends it.
    EXPECT_EQ(Load(lmResults, "c\nb\ra\r\n" + std::string(300, 'x') + "\r\ny"),
              (std::vector<std::string>{"a", "b", "c", std::string(255, 'x'), "y"}));
    // Ctrl+Z ends the text: "a" before it is still a line, "c" after it is not read. The literal
    // is split because c is a hex digit and would join the escape.
    EXPECT_EQ(Load(lmResults,
                   "b\r\na\x1a"
                   "c\r\n"),
              (std::vector<std::string>{"a", "b"}));
    // One line end makes one empty line, but a file without bytes has no lines at all.
    EXPECT_EQ(Load(lmResults, "\r\n"), std::vector<std::string>{""});
    EXPECT_EQ(Load(lmResults, ""), std::vector<std::string>{});
}

// The list as reading the file line by line and inserting each line in
// order would make it.
std::vector<std::string> ModelList(const std::string& name) {
    // The set drops repeats and sorts, and std::string compares its characters as unsigned, so the
    // order is the one the collection must have.
    std::set<std::string, std::less<>> lines;
    TTextFile f(name);
    f.Reset();
    while (!f.Eof()) lines.insert(f.ReadLn());
    f.Close();
    return {lines.begin(), lines.end()};
}

TEST_F(LineCollectionTest, ListsWhatReadingLineByLineGives) {
    const std::string shared(40, ' ');  // as lines under one settings header
    // Mixed line ends, Ctrl+Z in several places, lengths around the limit of 255, lines that begin
    // one another, and zero bytes. The input with zero bytes states its length of 15, since a
    // plain literal would stop at the first zero.
    std::vector<std::string> inputs = {
        "\r\r\n\n\r",
        "a\rb\r\rc\n\nd\r\ne",
        "only CRs\rsecond\rthird\r",
        "x\r\x1a\ny\r\n",
        "\x1a"
        "after the mark\r\n",
        "end without a line end",
        std::string(255, 'a') + "\r\n" + std::string(256, 'a') + "\r\n" + std::string(1000, 'a') + "b\r\n",
        "ab\r\na\r\nabc\r\n\r\nab\r\nabcdefgh\r\nabcdefg\r\nabcdefghi\r\nabcdefgh\r\n",
        std::string("a\0b\r\na\r\na\0\r\n\0\r\n", 15),
        "\x80\r\n\x7f\r\n\xff\xff\r\n\xff\r\n\xa0\xe0\r\n",
    };
    // Many lines sharing long beginnings, so that the sort goes deep: from
    // a few bytes, repeats and lines that begin one another.
    std::mt19937 rng(15);
    // The generator has a fixed seed and its sequence is laid down by the C++ standard, so a
    // failure can be repeated anywhere.
    std::string many;
    for (int i = 0; i < 5000; ++i) {
        // About half of the lines begin with all 40 blanks, the others with 0 to 40 of them, so
        // many comparisons are decided only far into the line.
        std::string line = shared.substr(0, rng() % 2 ? 40 : std::size_t(rng() % 41));
        const std::size_t tail = rng() % 24;
        // The index runs from 0 to 4 over a, b, blank, 0x80 and 0xFF, and so never reaches the
        // zero that ends the literal.
        for (std::size_t k = 0; k < tail; ++k) line += "ab \x80\xff"[rng() % 5];
        many += line + (i % 3 ? "\r\n" : "\n");
    }
    inputs.push_back(many);
    for (const std::string& bytes : inputs) {
        WriteBytes(files_.ListFile, bytes);
        EXPECT_EQ(Lines(TLineCollection(lmArchive, {}, files_, settings_)), ModelList(files_.ListFile))
            << bytes.substr(0, 60);
    }
}

// Reads of at most six bytes, "b\r\na\r\n" first; with ReadFails set every
// read after the first fails.
bool ReadFails = false;
// Counts calls only while ReadFails is set, because && skips the increment otherwise. The first
// such call sees 0 and reads normally; the second sees 1 and fails.
int ReadCalls = 0;
ssize_t ReadInSixes(int fd, void* buf, std::size_t count) {
    if (ReadFails && ReadCalls++ > 0) {
        errno = EIO;
        return -1;
    }
    return ::read(fd, buf, std::min<std::size_t>(count, 6));
}

TEST_F(LineCollectionTest, AFileThatFailsPartwayGivesAnEmptyList) {
    WriteBytes(files_.ListFile, "b\r\na\r\nc\r\n");
    ReadFails = false;
    // Short reads alone do no harm: the ten bytes arrive in pieces, and all three lines are
    // listed.
    EXPECT_EQ(Lines(TLineCollection(lmArchive, {}, files_, settings_, ReadInSixes)),
              (std::vector<std::string>{"a", "b", "c"}));
    ReadFails = true;
    for (ListMode mode : {lmArchive, lmResults}) {
        // Set back for each mode; otherwise the second mode would fail on its first read.
        ReadCalls = 0;
        std::vector<TStatusPhase> phases;
        const TLineCollection c(
            mode, [&](TStatusPhase p) { phases.push_back(p); }, files_, settings_, ReadInSixes);
        // Exactly two calls also means that the failed read is not tried again. The two lines
        // already read are dropped, so a partial list is never taken for the whole one.
        EXPECT_EQ(ReadCalls, 2);  // two lines read, then the failure
        EXPECT_EQ(c.Count(), 0u);
        EXPECT_EQ(phases, (std::vector<TStatusPhase>{spDiskRead, spIdle}));
    }
}

TEST_F(LineCollectionTest, MissingFileGivesAnEmptyListAndTheStatusFollows) {
    std::vector<TStatusPhase> phases;
    TLineCollection c(
        lmArchive, [&](TStatusPhase p) { phases.push_back(p); }, files_, settings_);
    EXPECT_EQ(c.Count(), 0u);
    // Idle is reported even when there is nothing to read, so the status does not stay on disk
    // reading.
    EXPECT_EQ(phases, (std::vector<TStatusPhase>{spDiskRead, spIdle}));

    // A directory exists under the name but cannot be read as a file; it gives an empty list too.
    std::filesystem::create_directory(files_.ListFile);
    EXPECT_EQ(TLineCollection(lmArchive, {}, files_, settings_).Count(), 0u);
}

TEST_F(LineCollectionTest, AListThatIsNotAFileIsEmptyAtOnce) {
    TWatchdog watchdog(30);  // a FIFO would block the open, /dev/zero the reading
    ASSERT_EQ(::mkfifo("fifo", 0666), 0);
    // The link makes sure that the target is what counts, not the directory entry with the list's
    // name.
    std::filesystem::create_symlink("/dev/zero", "zero");
    for (const char* name : {"fifo", "zero"}) {
        files_.ListFile = name;
        for (ListMode mode : {lmArchive, lmResults, lmSuitable})
            EXPECT_EQ(TLineCollection(mode, {}, files_, settings_).Count(), 0u) << name;
    }
}

TEST_F(LineCollectionTest, SuitableFilter) {
    const std::string& h = settings_.HeaderLine;  // tolerance 5E-7, held as 4.99999999999633E-7
    TMachineSettings other = settings_;
    other.Module = 3;
    const std::string otherHeader = SettingsHeaderLine(other);
    // Each case is checked twice, by IsSuitableLine directly and as a line of one file loaded in
    // lmSuitable. An error that cannot be read as a number keeps the line in the list:
    // "0.0000xxxx" and 1E5000000 are listed, whereas 1E400 is read as a number and is too large. A
    // printed 0.00000050 has to pass although the tolerance is held slightly below 5E-7, so a
    // plain comparison of doubles would wrongly reject it.
    struct Case {
        const char* what;
        std::string line;
        bool listed;
    } cases[] = {
        {"same settings, error below", ArchiveLine(h, "0.00000030"), true},
        {"error printed equal to the tolerance", ArchiveLine(h, "0.00000050"), true},
        {"error just above", ArchiveLine(h, "0.00000051"), false},
        {"other module", ArchiveLine(otherHeader, "0.00000010"), false},
        {"other seconds", h.substr(0, 34) + "1" + "  " + "    4   0.00000010    70  20  25  79  ", false},
        {"error not a number", ArchiveLine(h, "0.0000xxxx"), true},
        {"error field too short", h + " ", true},
        {"negative error", ArchiveLine(h, "-0.0000100"), true},
        {"huge error", ArchiveLine(h, "     1E400"), false},
        {"error beyond any real: not a number", ArchiveLine(h, " 1E5000000"), true},
        {"shorter than the header", h.substr(0, 20), false},
    };
    std::string bytes;
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(IsSuitableLine(c.line, settings_), c.listed) << c.what;
        bytes += c.line + "\r\n";
        if (c.listed) expected.push_back(c.line);
    }
    // The collection returns its lines sorted, so the expected ones need the same order, not that
    // of the table.
    std::sort(expected.begin(), expected.end(),
              [](const std::string& a, const std::string& b) { return std::string_view(a) < std::string_view(b); });
    EXPECT_EQ(Load(lmSuitable, bytes), expected);
    // The other modes take every line.
    EXPECT_EQ(Load(lmArchive, bytes).size(), std::size(cases));
}

// A module of 100 or more pushes the header line to 37 characters, so its
// column 36 is the last digit of the seconds: a line archived under it (a
// blank there) differs from it in that column alone.
TEST_F(LineCollectionTest, SuitableComparesAll36Columns) {
    settings_.Module = 123.5;
    settings_.HeaderLine = SettingsHeaderLine(settings_);
    const std::string& h = settings_.HeaderLine;
    ASSERT_EQ(h.size(), 37u);
    // Index 35 is column 36. The check makes sure that replacing it with a blank below really
    // changes the line.
    ASSERT_EQ(h[35], '0');
    const std::string rest = std::string(6, ' ') + "   0.00000010   70  20  25  79  ";  // error in 43-55
    std::string blank36 = h.substr(0, 36);
    blank36[35] = ' ';
    EXPECT_TRUE(IsSuitableLine(h.substr(0, 36) + rest, settings_));
    EXPECT_FALSE(IsSuitableLine(blank36 + rest, settings_));
    // ArchiveLine takes only 35 characters of the header and follows them with a blank, so it
    // produces the same mismatch as blank36.
    EXPECT_FALSE(IsSuitableLine(ArchiveLine(h, "0.00000010"), settings_));
}

// An empty header must not act as a prefix that fits everything: neither a normal archive line nor
// one that starts with 36 blanks is listed.
TEST_F(LineCollectionTest, SuitableWithoutHeaderLineListsNoArchiveLine) {
    const std::string bytes = ArchiveLine(settings_.HeaderLine, "0.00000000") + "\r\n" +
                              ArchiveLine("                                    ", "0.00000000") + "\r\n";
    settings_.HeaderLine.clear();
    EXPECT_TRUE(Load(lmSuitable, bytes).empty());
}

// The limit itself is still suitable, and one unit more in the last printed digit is not:
// 0.00010000 passes at 1E-4, 0.00010001 fails. With a tolerance of zero, only an error printed as
// all zeros passes.
TEST_F(LineCollectionTest, SuitableUsesTheToleranceAsHeld) {
    settings_.Tolerance = Real48(1E-4L);
    EXPECT_TRUE(IsSuitableLine(ArchiveLine(settings_.HeaderLine, "0.00010000"), settings_));
    EXPECT_FALSE(IsSuitableLine(ArchiveLine(settings_.HeaderLine, "0.00010001"), settings_));
    settings_.Tolerance = Real48(0);
    EXPECT_TRUE(IsSuitableLine(ArchiveLine(settings_.HeaderLine, "0.00000000"), settings_));
    EXPECT_FALSE(IsSuitableLine(ArchiveLine(settings_.HeaderLine, "0.00000001"), settings_));
}

}  // namespace
