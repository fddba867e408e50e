// hobgears-search [OPTIONS] [DICTIONARY]: the search of the interactive
// program, run in the current directory without a screen, for batch use and
// for checking results (writes "temp.txt" and "davuz.res" and prints the
// number of trains); or, with a planning mode, the setter's planner (see
// --help), which prints its answer and writes no search file.
//
// Exit status: 0 done; 2 bad usage or a dictionary that cannot be read;
// 3 a file that could not be written in full (the search's own files, the
// card or the standard output).
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/plan_options.h"
#include "app/plan_tool.h"
#include "app/reserved_dictionary.h"
#include "app/search_tool_files.h"
#include "app/shown_text.h"
#include "calc/run_search.h"
#include "calc/settings.h"
#include "common/machine_settings.h"
#include "common/program_state.h"
#include "common/search_progress.h"
#include "common/work_files.h"
#include "hobgears_version.h"
#include "platform/write_signals.h"

namespace {

constexpr int kStatusUnreadable = 2;
constexpr int kStatusNotWritten = 3;

// No status line, speaker, window or message box: only the files and the count.
class TBatchHost final : public TSilentHost {
public:
    std::vector<std::string> FailedFiles;

    void FileWriteFailed(std::string_view fileName) override { FailedFiles.emplace_back(fileName); }
};

}  // namespace

int main(int argc, char** argv) {
    IgnoreWriteSignals();  // a closed pipe or a size limit is a failed write: status 3
    const TParsedOptions parsed = ParsePlanOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.Error.empty()) {
        std::fprintf(stderr, "hobgears-search: %s (see hobgears-search --help)\n",
                     parsed.Error.c_str());
        return kStatusUnreadable;
    }
    const TPlanOptions& options = parsed.Options;
    if (options.Help) {
        std::fputs(SearchToolUsage().c_str(), stdout);
        return 0;
    }
    if (options.Version) {
        std::printf("hobgears-search (hobgears) %s\n", HOBGEARS_VERSION);
        return 0;
    }
    const std::string dictionary = PlanDictionaryName(options);
    if (const std::string problem = ReadProblem(dictionary); !problem.empty()) {
        std::fprintf(stderr, "hobgears-search: cannot read the gear dictionary \"%s\" (%s)\n",
                     ShownName(dictionary).c_str(), problem.c_str());
        return kStatusUnreadable;
    }
    WarnAboutDictionary(dictionary);
    if (options.Mode != TPlanMode::Plain) return RunPlanTool(options, dictionary);

    // Gears taken by the index train: the search is given the table less those.
    const TReservedDictionary reserved(dictionary, options.Reserve);
    WarnAboutReserve(reserved.Short());
    if (reserved.Name().empty()) {
        std::fprintf(stderr,
                     "hobgears-search: cannot write the dictionary less the reserved gears\n");
        return kStatusNotWritten;
    }

    TProgramState state;
    LoadDefaultSettings(state.MachineSettings);
    WarnAboutSettings(LoadSettings(state.MachineSettings));
    state.WorkFiles.DictionaryFile = reserved.Name();

    TBatchHost host;
    RunSearch(state, host);
    int status = 0;
    for (const std::string& name : host.FailedFiles) {
        std::fprintf(stderr, "hobgears-search: cannot write \"%s\" in full\n", name.c_str());
        status = kStatusNotWritten;
    }
    std::printf("trains found: %d\n", int(state.SearchProgress.Found));
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "hobgears-search: cannot write the standard output\n");
        status = kStatusNotWritten;
    }
    return status;
}
