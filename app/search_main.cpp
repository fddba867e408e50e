// hobgears-search [DICTIONARY]: the search of the interactive program, run in
// the current directory without a screen, for batch use and for checking
// results. Writes "temp.txt" and "davuz.res" and prints the number of trains.
#include <cstdio>
#include <string>
#include <string_view>

#include "hobgears_version.h"
#include "calc/run_search.h"
#include "calc/settings.h"
#include "common/machine_settings.h"
#include "common/search_progress.h"
#include "common/work_files.h"
#include "platform/text_file.h"

namespace {

// No status line, speaker, window or message box: only the files and the count.
class TBatchHost : public TSearchHost {
public:
    void StatusChanged() override {}
    void PlaySignal(TSignal) override {}
    void OpenResults() override {}
    void InformationBox(std::string_view) override {}
};

// The error code of opening the file and reading its first bytes (0: readable).
int ReadProblem(const std::string& name) {
    TTextFile file(name);
    file.Reset();
    if (const int rc = file.IOResult(); rc != 0) return rc;
    file.Eof();
    const int rc = file.IOResult();
    file.Close();
    file.IOResult();
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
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
        return 2;
    }
    const std::string dictionary = argc == 2 ? argv[1] : TWorkFiles::TemplateDictionary;
    if (const int rc = ReadProblem(dictionary); rc != 0) {
        std::fprintf(stderr, "hobgears-search: cannot read the gear dictionary \"%s\" (I/O error %d)\n",
                     dictionary.c_str(), rc);
        return 2;
    }

    LoadDefaultSettings(MachineSettings);
    LoadSettings(MachineSettings);
    WorkFiles.DictionaryFile = dictionary;

    TBatchHost host;
    RunSearch(host);
    std::printf("trains found: %d\n", int(SearchProgress.Found));
    return 0;
}
