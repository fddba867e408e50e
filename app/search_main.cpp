// hobgears-search [DICTIONARY]: the search of the interactive program, run in
// the current directory without a screen, for batch use and for checking
// results. Writes "temp.txt" and "davuz.res" and prints the number of trains.
//
// Exit status: 0 done; 2 bad usage or a dictionary that cannot be read;
// 3 a file that could not be written in full (the search's own files or the
// standard output).
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "calc/run_search.h"
#include "calc/settings.h"
#include "common/machine_settings.h"
#include "common/search_progress.h"
#include "common/work_files.h"
#include "hobgears_version.h"
#include "platform/text_file.h"
#include "platform/write_signals.h"

namespace {

constexpr int kStatusUnreadable = 2;
constexpr int kStatusNotWritten = 3;

// No status line, speaker, window or message box: only the files and the count.
class TBatchHost : public TSearchHost {
public:
    std::vector<std::string> FailedFiles;

    void StatusChanged() override {}
    void PlaySignal(TSignal) override {}
    void OpenResults() override {}
    void InformationBox(std::string_view) override {}
    void FileWriteFailed(std::string_view fileName) override { FailedFiles.emplace_back(fileName); }
};

bool Exists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::symlink_status(name, ec).type() !=
           std::filesystem::file_type::not_found;
}

bool IsNotRegular(const std::string& name) {
    std::error_code ec;
    const auto status = std::filesystem::status(name, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

// Why the dictionary cannot be read, or an empty text when it can. The
// search reads it by name again, so only a regular file will do: from a
// pipe that second read would find nothing and look like a search without
// trains.
std::string ReadProblem(const std::string& name) {
    if (IsNotRegular(name)) {
        std::error_code ec;
        return std::filesystem::is_directory(name, ec)
                   ? "a directory"
                   : "not a regular file: a pipe or a device is not read";
    }
    TTextFile file(name);
    file.Reset();
    int rc = file.IOResult();
    if (rc == ioOK) {
        file.Eof();
        rc = file.IOResult();
    }
    file.Close();
    file.IOResult();
    return rc == ioOK ? std::string() : "I/O error " + std::to_string(rc);
}

// A damaged settings file would otherwise pass for settings without a train.
void WarnAboutSettings(TSettingsRead outcome) {
    const char* what = nullptr;
    switch (outcome) {
        case TSettingsRead::Clean: return;
        case TSettingsRead::NotOpened:
            if (!Exists(TWorkFiles::SettingsFileName)) return;
            what = "cannot be read; the default settings are used";
            break;
        case TSettingsRead::TooFewValues:
            what = "has fewer than eight values on its first line; the values as read are used";
            break;
        case TSettingsRead::NotANumber:
            what = "holds a value that is not a number; it and the values after it read as 0";
            break;
    }
    std::fprintf(stderr, "hobgears-search: warning: the settings file \"%s\" %s\n",
                 TWorkFiles::SettingsFileName, what);
}

}  // namespace

int main(int argc, char** argv) {
    IgnoreWriteSignals();  // a closed pipe or a size limit is a failed write: status 3
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("hobgears-search (hobgears) %s\n", HOBGEARS_VERSION);
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::printf("usage: hobgears-search [DICTIONARY]\n");
        return 0;
    }
    if (argc > 2) {
        std::fprintf(stderr, "usage: hobgears-search [DICTIONARY]\n");
        return kStatusUnreadable;
    }
    const std::string dictionary = argc == 2 ? argv[1] : TWorkFiles::TemplateDictionary;
    if (const std::string problem = ReadProblem(dictionary); !problem.empty()) {
        std::fprintf(stderr, "hobgears-search: cannot read the gear dictionary \"%s\" (%s)\n",
                     dictionary.c_str(), problem.c_str());
        return kStatusUnreadable;
    }

    LoadDefaultSettings(MachineSettings);
    WarnAboutSettings(LoadSettings(MachineSettings));
    WorkFiles.DictionaryFile = dictionary;

    TBatchHost host;
    RunSearch(host);
    int status = 0;
    for (const std::string& name : host.FailedFiles) {
        std::fprintf(stderr, "hobgears-search: cannot write \"%s\" in full\n", name.c_str());
        status = kStatusNotWritten;
    }
    std::printf("trains found: %d\n", int(SearchProgress.Found));
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "hobgears-search: cannot write the standard output\n");
        status = kStatusNotWritten;
    }
    return status;
}
