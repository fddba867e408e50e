// Paths: splitting, expanding, wildcards and reading a directory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/path.h"
#include "tests/support/scratch_dir.h"

namespace {

// The three parts put together give the path back in every case. The directory keeps its last
// slash, and the extension starts at the last dot of the name, so .tar stays in the name part. A
// dot that opens the name starts no extension: .profile has none, while .cache.old has .old.
TEST(FSplit, DirectoryNameAndExtension) {
    struct Case {
        const char* path;
        const char* dir;
        const char* name;
        const char* ext;
    };
    const Case cases[] = {
        {"/old/12345.ar", "/old/", "12345", ".ar"},
        {"/old/12345   .ar", "/old/", "12345   ", ".ar"},  // blanks are part of the name
        {"ABCDEFGH.TXT", "", "ABCDEFGH", ".TXT"},          // case kept, nothing cut
        {"a longer name.tar.gz", "", "a longer name.tar", ".gz"},
        {"/dir.d/noext", "/dir.d/", "noext", ""},
        {"/dir/", "/dir/", "", ""},
        {"/dir/.profile", "/dir/", ".profile", ""},
        {"/dir/.cache.old", "/dir/", ".cache", ".old"},
        {"name.", "", "name", "."},
        {"..", "", "..", ""},
        {"", "", "", ""},
        {"/", "/", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Starting from junk, a part that FSplit leaves untouched instead of emptying fails the
        // comparison.
        std::string dir = "junk", name = "junk", ext = "junk";
        FSplit(c.path, dir, name, ext);
        EXPECT_EQ(dir, c.dir);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(ext, c.ext);
    }
}

// The base directories need not exist. For ../Old/12345.AR the .. takes run off /work/run and the
// rest is added to /work. A .. at the root stays there, and a slash at the end of the path is
// kept.
TEST(FExpand, ResolvesAgainstABaseByTheTextAlone) {
    struct Case {
        const char* path;
        const char* base;
        const char* full;
    };
    const Case cases[] = {
        {"12345.ar", "/work/run", "/work/run/12345.ar"},
        {"../Old/12345.AR", "/work/run", "/work/Old/12345.AR"},
        {"./a//b/./c", "/w", "/w/a/b/c"},
        {"/abs/x", "/w", "/abs/x"},
        {"sub/", "/w", "/w/sub/"},
        {"..", "/w", "/"},
        {"../../..", "/w", "/"},
        {"", "/w/x", "/w/x"},
        {"a b/c d.ar", "/w", "/w/a b/c d.ar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FExpandFrom(c.path, c.base), c.full);
    }
}

TEST(FExpand, RelativePathsStartAtTheCurrentDirectory) {
    TScratchDir scratch;
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(CurrentDirectory(), cwd);
    EXPECT_EQ(FExpand("x.ar"), cwd + "/x.ar");
    EXPECT_EQ(FExpand(""), cwd);
    EXPECT_EQ(FExpand("/tmp/../etc"), "/etc");
}

TEST(MatchWildcard, StarsQuestionMarksAndCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.ar", "12345.ar", true},
        {"*.ar", "12345.AR", false},
        {"*.ar", "x.ar.bak", false},
        {"*.ar", ".ar", true},
        {"*", "", true},
        {"*", "anything at all", true},
        {"?????.ar", "12345.ar", true},
        {"????.ar", "12345.ar", false},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        {"*.*", "noext", true},
        {"*.*", "a.b", true},
        {"*.*", "Makefile", true},
        {"?.*", "noext", false},
        {"", "", true},
        {"", "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.name);
        EXPECT_EQ(MatchWildcard(c.pattern, c.name), c.match);
    }
    EXPECT_TRUE(HasWildcards("a?b"));
    EXPECT_FALSE(HasWildcards("a.b"));
}

TEST(ReadDirectory, ListsNamesKindsAndSizes) {
    // The relative names below turn up in the listing of scratch.Path(), so the scratch directory
    // has to be the current one while they are made.
    TScratchDir scratch;
    WriteBytes("a.ar", "12345");
    WriteBytes("b b.txt", "");
    std::filesystem::create_directory("sub");
    std::filesystem::create_symlink("missing", "dangling");
    std::vector<TDirEntry> entries;
    ASSERT_TRUE(ReadDirectory(scratch.Path().string(), entries));
    // A directory is read in no fixed order, so the checks by index need the sort. The count of
    // four also shows that . and .. are left out.
    std::sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) { return x.Name < y.Name; });
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].Name, "a.ar");
    EXPECT_EQ(entries[0].Size, 5u);
    EXPECT_FALSE(entries[0].Directory);
    EXPECT_GT(entries[0].Time, 0);
    EXPECT_EQ(entries[1].Name, "b b.txt");
    EXPECT_EQ(entries[2].Name, "dangling");
    EXPECT_FALSE(entries[2].Directory);
    EXPECT_EQ(entries[3].Name, "sub");
    EXPECT_TRUE(entries[3].Directory);
    EXPECT_TRUE(IsDirectory("sub"));
    EXPECT_FALSE(IsDirectory("a.ar"));

    // entries still holds the four names from above, so this shows that a failed read empties the
    // list.
    EXPECT_FALSE(ReadDirectory("no such dir", entries));
    EXPECT_TRUE(entries.empty());
}

}  // namespace
