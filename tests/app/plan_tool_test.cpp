// The planning modes of hobgears-search, run as a program: the bad
// arguments, the three formats read back, the card read as XML, the notes on
// the dictionary and texts from outside shown harmlessly.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/support/search_example.h"

namespace {

namespace fs = std::filesystem;

// Status stays -1 for a run that has no exit status, such as one ended by a signal, and no
// expected value matches it.
struct TRun {
    int Status = -1;
    std::string Out, Err;
};

// Makes one shell word of an argument: inside single quotes the shell leaves the other characters
// alone, and a quote is written by closing, escaping and reopening, so a'b becomes 'a'\''b'. The
// file name with & and < and the escape bytes below depend on it.
std::string Quote(const std::string& arg) {
    std::string q = "'";
    for (const char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a program through the shell and collects its status and both outputs. The two capture files
// go to the system's temporary directory, to stay out of the working directory that the tests
// inspect, and carry that directory's name, so that tests in differently named directories do not
// overwrite each other's.
TRun RunTool(const std::vector<std::string>& args, const std::string& tool = HOBGEARS_BINARY_DIR "/hobgears-search") {
    std::string command = Quote(tool);
    for (const std::string& a : args) command += " " + Quote(a);
    const std::string out =
        (fs::temp_directory_path() / ("plan-out-" + fs::current_path().filename().string())).string();
    const std::string err =
        (fs::temp_directory_path() / ("plan-err-" + fs::current_path().filename().string())).string();
    const int status = std::system((command + " >" + Quote(out) + " 2>" + Quote(err)).c_str());
    TRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(out), ReadBytes(err)};
    fs::remove(out);
    fs::remove(err);
    return run;
}

// Runs python3 on the file `input` with this program; its standard output.
std::string Python(const std::string& program, const std::string& input) {
    WriteBytes("input.data", input);
    WriteBytes("check.py", program);
    const TRun run = RunTool({"check.py", "input.data"}, "python3");
    // EXPECT, because a fatal ASSERT cannot stand in a function that returns a value. A failed
    // assert in the script arrives here as a non-zero status, with the traceback in run.Err.
    EXPECT_EQ(run.Status, 0) << run.Err;
    fs::remove("input.data");
    fs::remove("check.py");
    return run.Out;
}

// googletest makes a new object for each test, and dir_ is built before SetUp runs, so the
// relative names there fall into the scratch directory and no test sees another's files.
class PlanToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes("gears.dat", kExampleDictionary);
        fs::copy_file(HOBGEARS_SOURCE_DIR "/data/demo/davuz.cnf", "davuz.cnf");
    }
    TScratchDir dir_;
};

}  // namespace

TEST_F(PlanToolTest, BadArgumentsEndWithStatus2AndWriteNothing) {
    // The cases fall into kinds: numbers out of range or with trailing characters, options without
    // one that they need, such as --grade without --teeth or --svg without --check, two modes at
    // once, and two names for the dictionary, as in --machine 17 with gears.dat. 400 is refused
    // because tooth numbers run from 1 to 399.
    const std::vector<std::vector<std::string>> cases = {
        {"--nearest"},
        {"--nearest", "0"},
        {"--nearest", "100001"},
        {"--nearest", "5x"},
        {"--nearest=-3"},
        {"--check", "40", "40", "37"},
        {"--check", "40", "40", "37", "400"},
        {"--check", "0", "40", "37", "61"},
        {"--extra-gear", "50-40"},
        {"--extra-gear=20-400"},
        {"--all", "--format", "xml"},
        {"--all", "--bogus"},
        {"--all", "--nearest", "3"},
        {"--all", "--svg", "card.svg"},
        {"--svg", "card.svg"},
        {"--all", "--reserve", "20,,25"},
        {"--all", "--reserve", "20,400"},
        {"--all", "--grade", "6", "--teeth", "40"},
        {"--check", "40", "40", "37", "61", "--grade", "12", "--teeth", "40"},
        {"--check", "40", "40", "37", "61", "--grade", "6"},
        {"--check", "40", "40", "37", "61", "--face-width", "-1"},
        {"--check", "40", "40", "37", "61", "--fits"},
        {"--fits"},
        {"--format", "csv"},
        {"--reserve", "0"},
        {"--machine", "17", "gears.dat"},
        {"gears.dat", "other.dat"},
        {"--all=yes"},
    };
    for (const std::vector<std::string>& args : cases) {
        std::string shown;
        for (const std::string& a : args) shown += a + " ";
        SCOPED_TRACE(shown);
        const TRun run = RunTool(args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        // rfind with position 0 looks at the start alone, so this says that the message begins
        // with the program's name.
        EXPECT_EQ(run.Err.rfind("hobgears-search: ", 0), 0u) << run.Err;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        // Files that a search or a card would leave. The directory is shared by all cases, so a
        // file left by one case fails those after it too, and the first trace is the one to
        // follow.
        EXPECT_FALSE(fs::exists("temp.txt"));
        EXPECT_FALSE(fs::exists("davuz.res"));
        EXPECT_FALSE(fs::exists("card.svg"));
    }
}

// The same trains in the three formats: the text lines, the csv rows and
// the json objects agree, and the numbers read back to the line's figures.
TEST_F(PlanToolTest, EachFormatReadsBack) {
    const TRun text = RunTool({"--nearest", "6", "gears.dat"});
    const TRun csv = RunTool({"--nearest", "6", "--format", "csv", "gears.dat"});
    const TRun json = RunTool({"--nearest=6", "--format=json", "gears.dat"});
    ASSERT_EQ(text.Status, 0) << text.Err;
    ASSERT_EQ(csv.Status, 0) << csv.Err;
    ASSERT_EQ(json.Status, 0) << json.Err;
    // The two trains of the plain search come first, in the order of errors.
    EXPECT_EQ(text.Out.substr(0, 126),
              "    4   0.00001130    70  20  25  79   0.70886076     95    99\n"
              "   24   0.00003356    40  40  37  61   0.70890563    101    77\n");
    // A line has 63 bytes, so the 126 compared above are the two trains of the plain search;
    // --nearest 6 goes past the tolerance and adds four more.
    EXPECT_EQ(std::count(text.Out.begin(), text.Out.end(), '\n'), 6);
    // Each line as the text layout shows it: the error and ratio to 8 places.
    const std::string fromCsv = Python(R"(
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1])))
for r in rows:
    print("%5d   %10.8f   %3d %3d %3d %3d  %11.8f   %4d  %4d" % (int(r["difference"]), float(r["error"]),
          int(r["n1"]), int(r["n3"]), int(r["n2"]), int(r["n4"]), float(r["ratio"]), int(r["sum1"]), int(r["sum2"])))
)",
                                       csv.Out);
    EXPECT_EQ(fromCsv, text.Out);
    // Besides the lines, the script ties each error to the settings: it must equal the distance of
    // ratio from target, as in |0.70886076 - 0.70887206| = 0.0000113.
    const std::string fromJson = Python(R"(
import json, sys
d = json.load(open(sys.argv[1]))
s = d["settings"]
assert d["dictionary"] == "gears.dat"
assert (s["module"], s["starts"], s["parameter"], s["degrees"], s["minutes"], s["seconds"]) == (3, 1, 7.95775, 15, 30, 0), s
assert abs(s["tolerance"] - 1e-4) < 1e-15 and abs(s["ratio"] - 0.708872062) < 1e-9, s
for r in d["trains"]:
    assert abs(abs(r["ratio"] - s["ratio"]) - r["error"]) < 1e-15
    print("%5d   %10.8f   %3d %3d %3d %3d  %11.8f   %4d  %4d" % (r["difference"], r["error"],
          r["n1"], r["n3"], r["n2"], r["n4"], r["ratio"], r["sum1"], r["sum2"]))
)",
                                        json.Out);
    EXPECT_EQ(fromJson, text.Out);
}

TEST_F(PlanToolTest, AllReserveAndFits) {
    // The plain search's two trains; with one 40 taken, only the first.
    EXPECT_EQ(RunTool({"--all", "gears.dat"}).Out,
              "    4   0.00001130    70  20  25  79   0.70886076     95    99\n"
              "   24   0.00003356    40  40  37  61   0.70890563    101    77\n");
    // The train 40 40 37 61 needs two gears of 40, so reserving a single one rules it out.
    EXPECT_EQ(RunTool({"--all", "--reserve", "40", "gears.dat"}).Out,
              "    4   0.00001130    70  20  25  79   0.70886076     95    99\n");
    // The plain search likewise, its dictionary left as it was.
    const TRun plain = RunTool({"--reserve", "40,55", "gears.dat"});
    EXPECT_EQ(plain.Status, 0);
    EXPECT_EQ(plain.Out, "trains found: 1\n");
    // Reserving a gear that is not there, 55, is a warning and not an error: the status stays 0,
    // and the 40 of the same list is still taken.
    EXPECT_EQ(plain.Err, "hobgears-search: warning: --reserve: no gear of 55 left to take\n");
    // The results file ends its lines with \r\n, whereas the same line on standard output ends
    // with \n.
    EXPECT_EQ(ReadBytes("davuz.res"), "    4   0.00001130    70  20  25  79   0.70886076     95    99\r\n");
    EXPECT_EQ(ReadBytes("gears.dat"), kExampleDictionary);
    // With a margin of 60, 70 20 25 79 mounts as given (75 - 60, 74 - 60);
    // 40 40 37 61 clears 37 at best.
    const TRun fits = RunTool({"--all", "--fits", "--fit-margin", "60", "--format", "csv", "gears.dat"});
    // fit_1 is n1 + n2 - n3 less the margin and fit_2 is n3 + n4 - n2 less the margin: 70 + 25 -
    // 20 - 60 = 15 and 20 + 79 - 25 - 60 = 14.
    EXPECT_EQ(fits.Out,
              "difference,error,n1,n3,n2,n4,ratio,sum1,sum2,fit_1,fit_2\n"
              "4,1.1302918578648402e-05,70,20,25,79,0.7088607594936709,95,99,15,14\n");
    // The reserved 40 given back adds the one train that needs it twice.
    EXPECT_EQ(RunTool({"--extra-gear", "40-40", "--reserve", "40", "gears.dat"}).Out,
              " 40       1     24   0.00003356    40  40  37  61   0.70890563    101    77\n");
}

TEST_F(PlanToolTest, CheckInJsonAndTheCardAsXml) {
    // Gears are given as n1 n3 n2 n4, the driving pair first, so here n1 and n3 are 40, n2 is 37
    // and n4 is 61.
    const TRun json = RunTool({"--check", "40", "40", "37", "61", "--grade", "6", "--teeth", "40", "--format", "json",
                               "--svg", "card.svg", "gears.dat"});
    ASSERT_EQ(json.Status, 0) << json.Err;
    // The fits 22 and 49 come from a margin of 15: 40 + 37 - 40 - 15 and 40 + 61 - 37 - 15. The
    // helix deviation is the turn over the 30 mm face divided by the squared cosine of 15.5 deg,
    // 0.394 / 0.9286 = 0.424 um, and 0.424 / 9.157 is the 4.63 percent used. Comparing list(c)
    // with keys fixes the order of the keys as well as their names.
    EXPECT_EQ(Python(R"(
import json, sys
c = json.load(open(sys.argv[1]))["check"]
keys = "n1 n3 n2 n4 ratio target error within_tolerance held missing angle_deg angle_cut_deg delta_beta_arcsec face_width_mm helix_deviation_um fit_margin fit_1 fit_2 fits arrangements helix_tolerance_um tolerance_used_percent".split()
assert list(c) == keys, list(c)
assert c["within_tolerance"] and c["held"] and c["missing"] == [] and c["fits"]
assert (c["fit_1"], c["fit_2"], c["face_width_mm"]) == (22, 49, 30)
assert [a["fits"] for a in c["arrangements"]] == [True, True, True, True]
# ratio / P - 1 = 4.735E-5 turns the helix by tan(15.5 deg) times that: 2.708"
assert abs(c["delta_beta_arcsec"] - 2.708) < 0.001 and abs(c["helix_deviation_um"] - 0.424) < 0.001, c
assert abs(c["helix_tolerance_um"] - 9.157) < 0.001 and abs(c["tolerance_used_percent"] - 4.63) < 0.01, c
print("ok")
)",
                     json.Out),
              "ok\n");
    std::string card = ReadBytes("card.svg");
    // The circles are taken in document order, n1, n2, n3, n4, and a radius above 5 picks out the
    // four gears. Ratios of radii are compared, so the scale of the card does not matter.
    EXPECT_EQ(Python(R"(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
ns = "{http://www.w3.org/2000/svg}"
assert root.tag == ns + "svg"
radii = [float(c.get("r")) for c in root.iter(ns + "circle") if float(c.get("r")) > 5]
assert len(radii) == 4
# n1 40, n2 37, n3 40, n4 61: diameters in proportion
assert abs(radii[0] / radii[3] - 40 / 61) < 0.01 and abs(radii[1] / radii[2] - 37 / 40) < 0.01, radii
texts = " ".join(t.text or "" for t in root.iter(ns + "text"))
for part in ("n1 40", "n2 37", "n3 40", "n4 61", "mounts", "gears.dat"):
    assert part in texts, part
print("ok")
)",
                     card),
              "ok\n");
    // A card that cannot be written: status 3 and the reason; the answer stands.
    const TRun full = RunTool({"--check", "70", "20", "25", "79", "--svg", "/dev/full", "gears.dat"});
    EXPECT_EQ(full.Status, 3);
    EXPECT_EQ(full.Err, "hobgears-search: cannot write \"/dev/full\" in full (No space left on device)\n");
    EXPECT_EQ(full.Out.substr(0, 14), "train         ");
    // A name with XML's own characters stays well-formed.
    fs::copy_file("gears.dat", "a&<b>.dat");
    ASSERT_EQ(RunTool({"--check", "70", "20", "25", "79", "--svg", "card.svg", "a&<b>.dat"}).Status, 0);
    // The parser turns entities back into characters, so finding the raw name shows that it was
    // escaped in the card; unescaped, it would make the parse fail and nothing would be printed.
    EXPECT_EQ(Python("import sys, xml.etree.ElementTree as ET\n"
                     "print(any('a&<b>.dat' in (t.text or '') for t in ET.parse(sys.argv[1]).iter()))\n",
                     ReadBytes("card.svg")),
              "True\n");
}

TEST_F(PlanToolTest, NotesOnTheDictionaryKeepTheStatus) {
    // "30" takes the 47 of the next line as its quantity, so 47 is no gear here. "61 l" ends in
    // the letter l, so neither 61 nor the 70 after it is read. That leaves 20, 25, 30, 37 and 40,
    // from which no train comes out.
    WriteBytes("notes.dat", "20 1\r\n25 1\r\n30\r\n47 2\r\n40 1\r\n37 0\r\n40 2\r\n500 1\r\n61 l\r\n70 1\r\n");
    const TRun run = RunTool({"notes.dat"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "trains found: 0\n");
    // Notes come in the order of the lines, and one line may have two, as "37 0" does.
    EXPECT_EQ(run.Err,
              "hobgears-search: notes.dat, line 3: \"30\": the line holds no quantity for 30: it is taken from "
              "line 4, and the rest of that line is skipped\n"
              "hobgears-search: notes.dat, line 6: \"37 0\": 37 after 40: out of ascending order; the search "
              "takes the first entry as its smallest gear and the last as its largest\n"
              "hobgears-search: notes.dat, line 6: \"37 0\": 37 is held 0 times: no train uses it\n"
              "hobgears-search: notes.dat, line 7: \"40 2\": 40 is listed on line 5 already: the later quantity "
              "holds, and the search meets it twice\n"
              "hobgears-search: notes.dat, line 8: \"500 1\": not a tooth number from 1 to 399: the line is "
              "skipped\n"
              "hobgears-search: notes.dat, line 9: \"61 l\": the quantity is not a whole number: the reading "
              "ends here, and no later line is read\n");
}

TEST_F(PlanToolTest, OutsideTextReachesTheTerminalHarmlessly) {
    // Holds the sequences that set a terminal's title and its colour. Each control byte must come
    // out as four plain characters, \x1B or \x07, with upper-case hex digits.
    const TRun missing = RunTool({"\x1b]0;owned\x07\x1b[31m.dat"});
    EXPECT_EQ(missing.Status, 2);
    EXPECT_EQ(missing.Err.find('\x1b'), std::string::npos);
    EXPECT_NE(missing.Err.find("\\x1B]0;owned\\x07\\x1B[31m.dat\" (No such file or directory)"), std::string::npos)
        << missing.Err;
    WriteBytes("esc.dat", "20 \x1b[2J\r\n");
    const TRun line = RunTool({"esc.dat"});
    EXPECT_EQ(line.Err.find('\x1b'), std::string::npos);
    EXPECT_NE(line.Err.find("\"20 \\x1B[2J\""), std::string::npos) << line.Err;
    // 0x9B is the one-byte form of ESC [, so it has to be escaped too. The literal is split
    // because "\x9b2J" would read the 2 as a further hex digit.
    const TRun option = RunTool({"--format",
                                 "\x9b"
                                 "2J"});
    EXPECT_EQ(option.Status, 2);
    EXPECT_EQ(option.Err.find('\x9b'), std::string::npos) << option.Err;
}

TEST_F(PlanToolTest, MachineNumberNamesTheDictionary) {
    // The slash of "a/b" becomes an underscore in the file name.
    WriteBytes("a_b.dat", kExampleDictionary);
    EXPECT_EQ(RunTool({"--machine", "a/b"}).Out, "trains found: 2\n");
    // A machine number is cut to eight characters to name the file: 123456789 leads to
    // 12345678.dat.
    fs::rename("a_b.dat", "12345678.dat");
    const std::string rows = RunTool({"--machine", "123456789", "--all", "--format", "csv"}).Out;
    // Three lines are the csv header and the two trains.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 3) << rows;
    const TRun help = RunTool({"-h"});
    EXPECT_EQ(help.Status, 0);
    for (const char* word :
         {"--machine", "--nearest",    "--all",    "--extra-gear", "--check", "--fits",   "--fit-margin",
          "--reserve", "--face-width", "--grade",  "--teeth",      "--svg",   "--format", "--version",
          "davuz.cnf", "davuz.res",    "temp.txt", "Exit status",  " 2 ",     " 3 "})
        EXPECT_NE(help.Out.find(word), std::string::npos) << word;
}
