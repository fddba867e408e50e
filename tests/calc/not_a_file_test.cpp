// The settings and dictionary readers given something that is not a file: a
// FIFO would block an open for ever, /dev/zero is an endless run of NULs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calc/dictionary.h"
#include "calc/settings.h"
#include "tests/support/process_limits.h"
#include "tests/support/scratch_dir.h"

namespace {

class NotAFileTest : public ::testing::Test {
protected:
    // Makes `name` a FIFO, a link to /dev/zero or a directory, by kind.
    static void Make(const std::string& kind, const std::string& name) {
        if (kind == "fifo") {
            ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0);
        }
        if (kind == "zero") std::filesystem::create_symlink("/dev/zero", name);
        if (kind == "directory") std::filesystem::create_directory(name);
    }
    static std::vector<std::string> Kinds() { return {"fifo", "zero", "directory"}; }

    TScratchDir dir_;
    TWatchdog watchdog_{30};
};

TEST_F(NotAFileTest, SettingsCannotBeOpened) {
    for (const std::string& kind : Kinds()) {
        SCOPED_TRACE(kind);
        TScratchDir dir;
        ASSERT_NO_FATAL_FAILURE(Make(kind, "davuz.cnf"));
        TMachineSettings s;
        LoadDefaultSettings(s);
        s.HeaderLine = "kept";
        EXPECT_EQ(LoadSettings(s, "davuz.cnf"), TSettingsRead::NotOpened);
        EXPECT_EQ(s.Module, 2.5);
        EXPECT_EQ(s.HeaderLine, "kept");
    }
}

TEST_F(NotAFileTest, DictionaryReadsAsEmpty) {
    for (const std::string& kind : Kinds()) {
        SCOPED_TRACE(kind);
        TScratchDir dir;
        TWorkFiles files;
        files.DictionaryFile = "17      .dat";
        ASSERT_NO_FATAL_FAILURE(Make(kind, files.DictionaryFile));
        WriteBytes(TWorkFiles::TemplateDictionary, "20 1\r\n");
        for (const TDictionaryLoad load : {TDictionaryLoad::Quiet, TDictionaryLoad::EnsureExists}) {
            TGearTable t;
            LoadDictionary(load, t, files, nullptr);
            EXPECT_EQ(t.Count, 1);
            EXPECT_EQ(t.Entries.size(), 0u);
        }
        // The copy from the template did not replace it either.
        EXPECT_FALSE(std::filesystem::is_regular_file(files.DictionaryFile));
    }
}

}  // namespace
