/*
 * Checks the text file class and the whole-file helpers against real files, pipes and devices. The
 * fixture puts raw bytes into a scratch directory, the tests read or write through TTextFile or a
 * helper, and the outcome is compared by bytes, lines or error code. Errors travel as a pending
 * code: the first failure is held, later reads and writes do nothing, and IOResult hands the code
 * over and clears it. The order of calls therefore matters, since a file with an untaken error
 * ignores the next step.
 */
#include "platform/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/process_limits.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/unprivileged.h"

namespace fs = std::filesystem;

namespace {

class TextFileTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir_.Path() / name).string(); }

    // The unnamed stream closes at the end of the statement, so the bytes are in the file before a
    // test opens it. An existing file is replaced.
    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // Read as raw bytes, so CR, LF and Ctrl+Z show up as they are. A file that cannot be opened
    // gives an empty string as well.
    std::string Get(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Every line ReadLn gives until Eof.
    std::vector<std::string> ReadAllLines(const std::string& bytes) {
        Put("lines.txt", bytes);
        TTextFile f(Path("lines.txt"));
        f.Reset();
        EXPECT_EQ(f.IOResult(), ioOK);
        // The bound of 100 in the loop stops a reader whose Eof never turns true. A pending error
        // makes Eof true too, so the I/O result is checked after the loop to tell a failure from a
        // short file.
        std::vector<std::string> lines;
        while (!f.Eof() && lines.size() < 100) lines.push_back(f.ReadLn());
        EXPECT_EQ(f.IOResult(), ioOK);
        return lines;
    }

    TScratchDir dir_;
};

using Lines = std::vector<std::string>;

// A CR takes an LF right behind it along, so d\r\n\r\ne gives d, an empty line and e. An empty
// file is at Eof from the start and gives no line at all, not one empty line.
TEST_F(TextFileTest, EveryLineEndFormEndsOneLine) {
    EXPECT_EQ(ReadAllLines("a\r\nb\nc\rd\r\n\r\ne"), (Lines{"a", "b", "c", "d", "", "e"}));
    EXPECT_EQ(ReadAllLines("a\r\n"), (Lines{"a"}));  // a final line end adds no line
    EXPECT_EQ(ReadAllLines("\n\n"), (Lines{"", ""}));
    EXPECT_EQ(ReadAllLines("\r\r\n"), (Lines{"", ""}));  // lone CR, then CR LF
    EXPECT_EQ(ReadAllLines(""), Lines{});
}

TEST_F(TextFileTest, LongLinesKeep255CharactersAndSkipTheRest) {
    const std::string longLine(100000, 'x');
    const Lines lines = ReadAllLines(longLine + "\r\nnext\nlast");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(255, 'x'));
    EXPECT_EQ(lines[1], "next");
    EXPECT_EQ(lines[2], "last");
}

TEST_F(TextFileTest, LineEndSplitAcrossTheReadBuffer) {
    // The CR is the last byte of the first 64 KiB block, its LF the first of the next.
    const std::string bytes = std::string(65535, 'y') + "\r\nz";
    // The 65535 letters fill offsets 0 to 65534, the CR sits at 65535 and the LF at 65536. If the
    // reader forgot the CR when it loads the next block, the LF would end an empty line of its own
    // and there would be three lines.
    const Lines lines = ReadAllLines(bytes);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "z");
}

TEST_F(TextFileTest, CtrlZEndsTheFile) {
    // The literal is split because a hex escape takes in every hex digit after it: \x1Acd in one
    // piece would be a single escape.
    Put("z.txt",
        "ab\x1A"
        "cd\r\nef");
    TTextFile f(Path("z.txt"));
    f.Reset();
    EXPECT_FALSE(f.Eof());
    EXPECT_EQ(f.ReadLn(), "ab");
    EXPECT_TRUE(f.Eof());
    EXPECT_TRUE(f.Eoln());
    EXPECT_EQ(f.ReadLn(), "");
    EXPECT_EQ(f.ReadToken(), "");
    f.SkipLn();
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.IOResult(), ioOK);
}

TEST_F(TextFileTest, TokensAreRunsOfCharactersAbove32) {
    // Bytes up to 32, \x01 and line ends among them, only separate tokens. Bytes from 0x80 up have
    // to be compared as unsigned: as a signed char 0x9F is negative and would count as a
    // separator.
    Put("t.txt", "  12\t\r\n-3.5x \x01\x9F\xE0 \r\r7\x1A 8");
    TTextFile f(Path("t.txt"));
    f.Reset();
    EXPECT_EQ(f.ReadToken(), "12");
    EXPECT_EQ(f.ReadToken(), "-3.5x");
    EXPECT_EQ(f.ReadToken(), "\x9F\xE0");  // code page 866 letters are token characters
    EXPECT_EQ(f.ReadToken(), "7");
    EXPECT_EQ(f.ReadToken(), "");  // the Ctrl+Z hides " 8"
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.IOResult(), ioOK);
}

TEST_F(TextFileTest, ATokenStopsAtItsDelimiterSoSkipLnDropsTheRestOfTheLine) {
    Put("d.txt", "30\r\n40 2\r\n50 1\r\n");
    TTextFile f(Path("d.txt"));
    f.Reset();
    EXPECT_EQ(f.ReadToken(), "30");
    EXPECT_EQ(f.ReadToken(), "40");  // crosses the line end
    // The position is on the blank right behind 40, so SkipLn drops that blank, the 2 and the CR
    // LF, and the next line is whole.
    EXPECT_FALSE(f.Eoln());
    f.SkipLn();
    EXPECT_EQ(f.ReadLn(), "50 1");
    EXPECT_TRUE(f.Eof());
}

TEST_F(TextFileTest, EolnAtEachLineEnd) {
    Put("e.txt", "a\rb\nc");
    TTextFile f(Path("e.txt"));
    f.Reset();
    EXPECT_FALSE(f.Eoln());
    EXPECT_EQ(f.ReadToken(), "a");
    // Eoln only looks: the CR stays unread until SkipLn takes it. The end of the file counts as a
    // line end too, as the last Eoln below shows.
    EXPECT_TRUE(f.Eoln());
    f.SkipLn();
    EXPECT_EQ(f.ReadToken(), "b");
    EXPECT_TRUE(f.Eoln());
    f.SkipLn();
    EXPECT_EQ(f.ReadToken(), "c");
    EXPECT_TRUE(f.Eoln());
    EXPECT_TRUE(f.Eof());
}

TEST_F(TextFileTest, WritesLinesWithCrLfAndRewriteTruncates) {
    Put("w.txt", "old content that is longer");
    TTextFile f(Path("w.txt"));
    f.Rewrite();
    f.Write("ab");
    f.WriteLn("c");
    f.WriteLn();
    f.Close();
    EXPECT_EQ(f.IOResult(), ioOK);
    EXPECT_EQ(Get("w.txt"), "abc\r\n\r\n");

    // Larger than the buffer: nothing lost at the block edges.
    std::string big;
    f.Rewrite();
    // Numbers of one to five digits make lines of 8 to 12 bytes, 348890 bytes in all, so block
    // edges fall at varying places within a line.
    for (int i = 0; i < 30000; ++i) {
        const std::string line = "line " + std::to_string(i);
        f.WriteLn(line);
        big += line + "\r\n";
    }
    f.Close();
    EXPECT_EQ(f.IOResult(), ioOK);
    EXPECT_EQ(Get("w.txt"), big);
}

TEST_F(TextFileTest, OpenFailuresGiveTheirCodes) {
    TTextFile f(Path("missing.txt"));
    f.Reset();
    EXPECT_EQ(f.IOResult(), ioFileNotFound);
    f.Append();
    EXPECT_EQ(f.IOResult(), ioFileNotFound);
    EXPECT_FALSE(fs::exists(Path("missing.txt")));  // Append never creates

    f.Assign(Path("no-such-dir/x.txt"));
    f.Reset();
    EXPECT_EQ(f.IOResult(), ioPathNotFound);
    f.Rewrite();
    EXPECT_EQ(f.IOResult(), ioPathNotFound);

    f.Assign(dir_.Path().string());  // a directory is not a text file
    f.Reset();
    EXPECT_EQ(f.IOResult(), ioAccessDenied);
    f.Rewrite();
    EXPECT_EQ(f.IOResult(), ioAccessDenied);
}

TEST_F(TextFileTest, WrongDirectionAndClosedFilesGiveTheirCodes) {
    Put("r.txt", "x\r\n");
    TTextFile f(Path("r.txt"));
    f.Reset();
    f.WriteLn("y");
    EXPECT_EQ(f.IOResult(), ioNotOpenForOutput);
    f.Close();
    EXPECT_EQ(Get("r.txt"), "x\r\n");

    f.Rewrite();
    EXPECT_EQ(f.ReadLn(), "");
    EXPECT_EQ(f.IOResult(), ioNotOpenForInput);
    EXPECT_TRUE(f.Eof());  // a loop on Eof always ends
    EXPECT_EQ(f.IOResult(), ioNotOpenForInput);
    f.Close();

    f.Write("z");
    EXPECT_EQ(f.IOResult(), ioNotOpen);
    f.Close();  // closing a closed file is harmless
    EXPECT_EQ(f.IOResult(), ioOK);
}

TEST_F(TextFileTest, APendingErrorBlocksEverythingUntilTaken) {
    Put("p.txt", "first\r\nsecond\r\n");
    TTextFile f(Path("missing.txt"));
    f.Reset();  // error 2 now pending
    // Assign takes effect even with an error pending, or the Reset after the error is taken would
    // not find p.txt.
    f.Assign(Path("p.txt"));
    f.Reset();  // does nothing
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.ReadLn(), "");
    EXPECT_EQ(f.IOResult(), ioFileNotFound);  // the first error, not a later one
    EXPECT_EQ(f.IOResult(), ioOK);            // taking it cleared it

    f.Reset();
    EXPECT_EQ(f.ReadLn(), "first");
    f.Fail(ioInvalidNumber);
    EXPECT_EQ(f.ReadLn(), "");
    EXPECT_EQ(f.ReadToken(), "");
    f.Fail(ioDiskRead);  // the first pending error stays
    EXPECT_EQ(f.IOResult(), ioInvalidNumber);
    EXPECT_EQ(f.ReadLn(), "second");  // nothing was consumed meanwhile
}

TEST_F(TextFileTest, WritesBeforeAPendingErrorReachTheFile) {
    TTextFile f(Path("k.txt"));
    f.Rewrite();
    f.WriteLn("kept");
    f.Fail(ioInvalidNumber);
    f.WriteLn("dropped");
    // Close still flushes with an error pending, and leaves that error for IOResult.
    f.Close();
    EXPECT_EQ(f.IOResult(), ioInvalidNumber);
    EXPECT_EQ(Get("k.txt"), "kept\r\n");
}

// Append looks for the first Ctrl+Z in the last 128 bytes and writes over the file from there, so
// whatever followed the mark is gone. A mark further back is taken for data, and the new text goes
// to the real end.
TEST_F(TextFileTest, AppendOverwritesACtrlZWithinTheLast128Bytes) {
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    };
    // With 127 bytes after it the mark is itself the 128th byte from the end and is found. With
    // 128 after it, it is the 129th and stays in the file.
    const std::string tail127(127, 't'), tail128(128, 't');
    const std::vector<Case> cases = {
        {"no mark", "a\r\n", "a\r\nNEW\r\n"},
        {"mark at the end", "a\r\n\x1A", "a\r\nNEW\r\n"},
        {"text after the mark is dropped",
         "a\r\n\x1A"
         "junk",
         "a\r\nNEW\r\n"},
        {"first of two marks",
         "a\x1A"
         "b\x1A",
         "aNEW\r\n"},
        {"mark 128 bytes from the end", "a\x1A" + tail127, "aNEW\r\n"},
        {"mark 129 bytes from the end", "a\x1A" + tail128, "a\x1A" + tail128 + "NEW\r\n"},
        {"empty file", "", "NEW\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("a.txt", c.before);
        TTextFile f(Path("a.txt"));
        f.Append();
        f.WriteLn("NEW");
        f.Close();
        EXPECT_EQ(f.IOResult(), ioOK);
        EXPECT_EQ(Get("a.txt"), c.after);
    }
}

TEST_F(TextFileTest, AppendOrCreateCreatesAMissingFileAndKeepsAnExistingOne) {
    TTextFile f(Path("new.ar"));
    f.AppendOrCreate();
    f.WriteLn("one");
    f.Close();
    EXPECT_EQ(f.IOResult(), ioOK);
    EXPECT_EQ(Get("new.ar"), "one\r\n");

    Put("new.ar", "one\r\n\x1A");
    f.AppendOrCreate();
    f.WriteLn("two");
    f.Close();
    EXPECT_EQ(f.IOResult(), ioOK);
    EXPECT_EQ(Get("new.ar"), "one\r\ntwo\r\n");

    f.Assign(Path("no-such-dir/x.ar"));
    f.AppendOrCreate();
    EXPECT_EQ(f.IOResult(), ioPathNotFound);
}

TEST_F(TextFileTest, AppendWithoutWritingLeavesTheFileAlone) {
    Put("a.txt",
        "a\r\n\x1A"
        "rest");
    TTextFile f(Path("a.txt"));
    // Opening must not cut the file at the mark yet: the cut may come only with a write, and here
    // none follows.
    f.Append();
    f.Close();
    EXPECT_EQ(f.IOResult(), ioOK);
    EXPECT_EQ(Get("a.txt"),
              "a\r\n\x1A"
              "rest");
}

TEST_F(TextFileTest, AppendToAWriteOnlyFileStillAppends) {
    Put("wo.txt", "a\r\n");
    // Looking for a Ctrl+Z needs read access, which this mode denies. Append then has to go to the
    // plain end of the file and not fail.
    fs::permissions(Path("wo.txt"), fs::perms::owner_write);
    HandOver(dir_.Path());
    const std::string name = Path("wo.txt");
    // Mode bits do not hold back the superuser, so the calls run without privileges; otherwise a
    // test run as root would not meet the case.
    EXPECT_EQ(RunUnprivileged([&] {
                  TTextFile f(name);
                  f.Append();
                  f.WriteLn("b");
                  f.Close();
                  return f.IOResult();
              }),
              ioOK);
    fs::permissions(Path("wo.txt"), fs::perms::owner_all);
    EXPECT_EQ(Get("wo.txt"), "a\r\nb\r\n");
}

TEST_F(TextFileTest, AReadOnlyFileCannotBeRewrittenAndKeepsItsContent) {
    Put("ro.txt", "old\r\n");
    fs::permissions(Path("ro.txt"), fs::perms::owner_read);
    HandOver(dir_.Path());
    const std::string name = Path("ro.txt");
    EXPECT_EQ(RunUnprivileged([&] {
                  TTextFile f(name);
                  // The open itself has to be refused, before anything is truncated, for the old
                  // line to survive.
                  f.Rewrite();
                  return f.IOResult();
              }),
              ioAccessDenied);
    EXPECT_EQ(Get("ro.txt"), "old\r\n");
}

TEST_F(TextFileTest, OnlyARegularFileIsRead) {
    TWatchdog watchdog(20);  // a FIFO would block the open, /dev/zero the reading
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0666), 0);
    fs::create_symlink("/dev/zero", Path("zero"));
    fs::create_symlink("fifo", Path("link-to-fifo"));
    Put("plain", "x\r\n");
    fs::create_symlink("plain", Path("link-to-plain"));
    // What counts is the kind of file a link leads to, not the link: link-to-fifo is refused,
    // while link-to-plain further down is read. /dev/null is refused as well, though reading it
    // would end at once.
    for (const char* name : {"fifo", "zero", "link-to-fifo", "/dev/null"}) {
        TTextFile f(name[0] == '/' ? std::string(name) : Path(name));
        f.Reset();
        EXPECT_EQ(f.IOResult(), ioAccessDenied) << name;
        EXPECT_FALSE(f.IsOpen()) << name;
        EXPECT_TRUE(f.Eof()) << name;
    }
    TTextFile f(Path("link-to-plain"));
    f.Reset();
    EXPECT_EQ(f.ReadLn(), "x");
    EXPECT_EQ(f.IOResult(), ioOK);
}

// Stands for a file that grows while it is read: 100 bytes more than it
// had, a few at a time.
ssize_t ReadGrowing(int fd, void* buf, std::size_t count) {
    // Static, so the growth happens once per run of the program: after 100 extra bytes every later
    // end of file is passed on as a real one.
    static int extra = 0;
    const ssize_t n = ::read(fd, buf, count);
    if (n != 0 || extra >= 100) return n;
    // At most 7 bytes at a time, and never more than the caller's buffer takes. With room enough
    // that makes 14 calls of 7 and one of 2.
    const std::size_t k = std::min<std::size_t>({count, 7, std::size_t(100 - extra)});
    std::memset(buf, 'g', k);
    extra += int(k);
    return ssize_t(k);
}

TEST_F(TextFileTest, AWholeFileReadOpensAsResetAndTakesEveryByte) {
    TWatchdog watchdog(20);
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0666), 0);
    // The count is needed because the text holds a NUL, where a plain C string would end after 4
    // bytes. 7 is the six bytes written out plus the NUL that closes the literal.
    Put("plain", std::string("a\r\n\x1a\0b", 7));
    TByteBlock bytes;
    EXPECT_EQ(ReadWholeFile(Path("plain"), bytes), ioOK);
    EXPECT_EQ(bytes.View(), std::string_view("a\r\n\x1a\0b", 7));  // the bytes as they are
    const std::pair<std::string, int> failures[] = {{Path("missing"), ioFileNotFound},
                                                    {Path("no-such-dir/x"), ioPathNotFound},
                                                    {dir_.Path().string(), ioAccessDenied},
                                                    {Path("fifo"), ioAccessDenied},
                                                    {"/dev/zero", ioAccessDenied}};
    for (const auto& [name, code] : failures) {
        EXPECT_EQ(ReadWholeFile(name, bytes), code) << name;
        // The block still holds the plain file when the first failure comes, so this shows that a
        // failure empties it.
        EXPECT_EQ(bytes.Size(), 0u) << name;
    }
    // The file has 7 bytes on disk and delivers 107, so the reader must go on until a read gives 0
    // and not rely on the size.
    EXPECT_EQ(ReadWholeFile(Path("plain"), bytes, ReadGrowing), ioOK);
    EXPECT_EQ(bytes.View(), std::string("a\r\n\x1a\0b", 7) + std::string(100, 'g'));
}

TEST_F(TextFileTest, AnOverwrittenFileHoldsTheNewBytesAloneOrNothing) {
    const struct {
        const char* what;
        std::string before, bytes;
        bool exists;
    } cases[] = {
        {"longer before", "old old old\r\n", "new\r\n", true},
        {"shorter before", "a\r\n", "longer line\r\n", true},
        {"the same", "line\r\n", "line\r\n", true},
        {"nothing left", "old\r\n", "", true},
        {"a new file", "", "line\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = Path("f");
        ::unlink(name.c_str());
        if (c.exists) Put("f", c.before);
        EXPECT_TRUE(OverwriteFile(name, c.bytes));
        EXPECT_EQ(Get("f"), c.bytes);
    }
    {
        // A text that does not fit leaves the file empty, as a failed rewrite does.
        Put("f", "old\r\n");
        // The text has 18 bytes and the limit is 4. The inner block ends the limit before the
        // writes further down.
        const TFileSizeLimit limit(4);
        EXPECT_FALSE(OverwriteFile(Path("f"), "longer than four\r\n"));
    }
    EXPECT_EQ(Get("f"), "");
    TWatchdog watchdog(20);  // a FIFO without a reader does not hold the program
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0666), 0);
    EXPECT_FALSE(OverwriteFile(Path("fifo"), "line\r\n"));
    // With a reader it gets the bytes, as from a rewrite.
    const int reader = ::open(Path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    // O_NONBLOCK lets the reading end open without a writer. The bytes then wait in the pipe, so
    // one thread can write first and read after.
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(OverwriteFile(Path("fifo"), "line\r\n"));
    char got[16] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 6);
    EXPECT_STREQ(got, "line\r\n");
    ::close(reader);
}

TEST_F(TextFileTest, AFifoWithoutAReaderCannotBeWrittenAndNothingWaits) {
    TWatchdog watchdog(20);
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0666), 0);
    TTextFile f(Path("fifo"));
    f.Rewrite();
    EXPECT_EQ(f.IOResult(), ioAccessDenied);
    f.AppendOrCreate();
    EXPECT_NE(f.IOResult(), ioOK);  // no end to append at
}

// A write that fails shows in the I/O result, at the write that finds it
// or at the latest at Close.
TEST_F(TextFileTest, AFailedWriteIsReported) {
    const std::string big(200000, 'b');
    {
        SCOPED_TRACE("a full disk, a short text: found when Close flushes");
        TTextFile f("/dev/full");
        f.Rewrite();
        // /dev/full opens without trouble and fails each write for lack of space, so no error may
        // show yet.
        ASSERT_EQ(f.IOResult(), ioOK);
        f.WriteLn("short");
        f.Close();
        EXPECT_EQ(f.IOResult(), ioDiskWrite);
    }
    {
        SCOPED_TRACE("a full disk, a text larger than the buffer: found at the write");
        TTextFile f("/dev/full");
        f.Rewrite();
        f.Write(big);
        EXPECT_EQ(f.IOResult(), ioDiskWrite);
        f.Close();
        EXPECT_EQ(f.IOResult(), ioOK);  // taken once
    }
    {
        SCOPED_TRACE("a file size limit: the file ends at the limit");
        TFileSizeLimit limit(32768);
        TTextFile f(Path("cut.txt"));
        f.Rewrite();
        f.Write(big);
        f.Close();
        EXPECT_EQ(f.IOResult(), ioDiskWrite);
        EXPECT_EQ(fs::file_size(Path("cut.txt")), 32768u);
    }
    {
        SCOPED_TRACE("the limit met only by the last bytes, flushed by Close");
        TFileSizeLimit limit(10);
        TTextFile f(Path("cut.txt"));
        f.Rewrite();
        // With its CR LF the line has 12 bytes, so the last 2 pass the limit of 10.
        f.WriteLn("0123456789");
        f.Close();
        EXPECT_EQ(f.IOResult(), ioDiskWrite);
    }
}

TEST_F(TextFileTest, AFileUsedWholeInOneCallReportsItsFirstError) {
    const std::string name = Path("whole.txt");
    EXPECT_EQ(WriteTextLines(name, {"one", "", "three"}), ioOK);
    EXPECT_EQ(Get("whole.txt"), "one\r\n\r\nthree\r\n");
    std::vector<std::string> lines;
    EXPECT_EQ(ReadTextFile(name,
                           [&](TTextFile& f) {
                               while (!f.Eof()) lines.push_back(f.ReadLn());
                           }),
              ioOK);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "", "three"}));
    EXPECT_EQ(ProbeTextFile(name), ioOK);

    // An error that `use` leaves pending is the result, the first one only.
    EXPECT_EQ(ReadTextFile(name,
                           [](TTextFile& f) {
                               f.Fail(ioInvalidNumber);
                               EXPECT_TRUE(f.Failed());
                               f.Write("x");  // a later error would be ioNotOpenForOutput
                               EXPECT_TRUE(f.Failed());
                           }),
              ioInvalidNumber);
    // The lambda makes no check itself; the helper returns the error that the read in the wrong
    // direction leaves pending.
    EXPECT_EQ(WriteTextFile(name, [](TTextFile& f) { f.ReadLn(); }), ioNotOpenForInput);

    // A failed open: `use` is not called.
    bool used = false;
    EXPECT_EQ(ReadTextFile(Path("missing.txt"), [&](TTextFile&) { used = true; }), ioFileNotFound);
    EXPECT_EQ(WriteTextFile(Path("no/such.txt"), [&](TTextFile&) { used = true; }), ioPathNotFound);
    EXPECT_FALSE(used);
    EXPECT_EQ(ProbeTextFile(Path("missing.txt")), ioFileNotFound);
    EXPECT_EQ(ProbeTextFile(dir_.Path().string()), ioAccessDenied);

    // A write that fails only when Close flushes it.
    EXPECT_EQ(WriteTextLines("/dev/full", {"short"}), ioDiskWrite);

    // No lines: the file is left empty.
    EXPECT_EQ(WriteTextLines(name, {}), ioOK);
    EXPECT_EQ(Get("whole.txt"), "");
}

TEST_F(TextFileTest, SeekEolnSkipsBlanksUpToTheLineEnd) {
    Put("s.txt", "1 \t \r\n \x01 2\r\n");
    TTextFile f(Path("s.txt"));
    f.Reset();
    // SeekEoln skips bytes up to 32 but stops at a line end without passing it. Here it finds the
    // 1 and leaves it for ReadToken; the next call passes blank, tab and blank and stands at the
    // CR.
    EXPECT_FALSE(f.SeekEoln());
    EXPECT_EQ(f.ReadToken(), "1");
    EXPECT_TRUE(f.SeekEoln());      // only blanks before the line end
    EXPECT_EQ(f.ReadToken(), "2");  // a token crosses it as before
    EXPECT_TRUE(f.SeekEoln());
    f.SkipLn();
    EXPECT_TRUE(f.SeekEoln());  // at the end
    EXPECT_EQ(f.IOResult(), ioOK);
}

TEST_F(TextFileTest, TheDestructorFlushesAndCloses) {
    {
        TTextFile f(Path("d.txt"));
        f.Rewrite();
        // No Close is called: leaving the block has to write the buffered line. An error found
        // that late can no longer be taken with IOResult, so code that needs the result has to
        // call Close itself.
        f.WriteLn("x");
    }
    EXPECT_EQ(Get("d.txt"), "x\r\n");
}

}  // namespace
