/*
 * Runs one planning mode from its options to its answer. The dictionary name is worked out first
 * and on its own, because the caller has to find that file readable before the run starts. The run
 * then loads the settings and the gears, takes the reserved gears off the stock and puts the same
 * settings into a query, which selects trains, and a context, which goes with the answer. Each
 * mode fills one text that is written at the end, so a refused run leaves the standard output
 * empty.
 */
#include "app/plan_tool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/arguments.h"
#include "app/machine_names.h"
#include "app/plan_card.h"
#include "app/plan_output.h"
#include "app/search_tool_files.h"
#include "app/shown_text.h"
#include "calc/dictionary.h"
#include "calc/plan_check.h"
#include "calc/plan_extra.h"
#include "calc/plan_search.h"
#include "calc/settings.h"

namespace {

// Shares its number with the status main returns for bad usage; here it means an --all with too
// many trains.
constexpr int kStatusUnusable = 2;
constexpr int kStatusNotWritten = 3;

// Written in full and closed: an empty text; otherwise the system's reason.
std::string WriteFile(const std::string& name, const std::string& bytes) {
    // Binary mode keeps the bytes as they were built, and an existing file of that name is emptied
    // first.
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (!f) return std::strerror(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Kept before fclose, which may set errno itself and hide why the write failed.
    const int writeError = errno;
    // Buffered bytes may reach the disk only now, so a full fwrite alone does not prove the file
    // is complete.
    if (std::fclose(f) != 0) return std::strerror(errno);
    return written ? std::string() : std::strerror(writeError);
}

}  // namespace

std::string PlanDictionaryName(const TPlanOptions& options) {
    // The machine is looked at first, so its file is used even where a dictionary name is present
    // too.
    if (options.Machine) {
        TWorkFiles files;
        SetMachineFiles(MakeMachineId(ArgumentText(*options.Machine)), files);
        return files.DictionaryFile;
    }
    return options.Dictionary.value_or(TWorkFiles::TemplateDictionary);
}

int RunPlanTool(const TPlanOptions& options, const std::string& dictionary) {
    TMachineSettings settings;
    // Defaults go in before the file is read, so a missing davuz.cnf still leaves settings to work
    // with.
    LoadDefaultSettings(settings);
    WarnAboutSettings(LoadSettings(settings));

    TGearTable table;
    TWorkFiles files;
    files.DictionaryFile = dictionary;
    LoadDictionary(TDictionaryLoad::Quiet, table, files, nullptr);
    TPlanStock stock = MakePlanStock(table);
    // Done before any mode looks at the stock, so every answer counts without these gears. A gear
    // that was not there to take gives a warning and the run goes on.
    WarnAboutReserve(ReserveGears(stock, options.Reserve));

    const TPlanQuery query{settings.Ratio, settings.Tolerance.Value(), options.Fits,
                           options.FitMargin};
    // Holds a reference to settings, not a copy, so settings has to stay alive until the last
    // output is built.
    const TPlanContext context{settings, dictionary, options.Format, options.Fits,
                               options.FitMargin};
    std::string out;
    int status = 0;
    switch (options.Mode) {
        case TPlanMode::Plain: return 0;
        case TPlanMode::Nearest:
            out = TrainsOutput(context, NearestTrains(stock, query, std::size_t(options.Nearest)));
            break;
        case TPlanMode::All: {
            const auto trains = AllWithinTolerance(stock, query);
            // No value means the limit was passed. An empty list is a normal answer and is still
            // printed.
            if (!trains) {
                std::fprintf(stderr,
                             "hobgears-search: more than %zu trains lie within the tolerance; "
                             "narrow it, or ask for the best of them with --nearest N\n",
                             kMaxAllTrains);
                return kStatusUnusable;
            }
            out = TrainsOutput(context, *trains);
            break;
        }
        case TPlanMode::ExtraGear: {
            const auto range = options.ExtraRange.value_or(
                std::array<std::int32_t, 2>{stock.Smallest, stock.Largest});
            out = ExtraGearsOutput(context, ExtraGears(stock, query, range[0], range[1]));
            break;
        }
        case TPlanMode::Check: {
            TCheckQuery check;
            // The options come with both driving gears first: --check 30 40 50 60 gives n1 = 30,
            // n3 = 40, n2 = 50, n4 = 60, a ratio of 1200/3000 = 0.4.
            check.n1 = options.Check[0];
            check.n3 = options.Check[1];
            check.n2 = options.Check[2];
            check.n4 = options.Check[3];
            // A module of 2 gives a face width of 20 when none was asked for.
            check.FaceWidth = options.FaceWidth.value_or(10 * settings.Module);
            check.FitMargin = options.FitMargin;
            check.Grade = options.Grade;
            check.Teeth = options.Teeth;
            const TCheckResult result = CheckTrain(settings, stock, check);
            out = CheckOutput(context, result);
            // The card is drawn from the result already turned into text, so the two agree. If it
            // cannot be written, the answer is still printed and only the status changes.
            if (!options.Svg) break;
            if (const std::string problem = WriteFile(*options.Svg, SetupCard(context, result));
                !problem.empty()) {
                std::fprintf(stderr, "hobgears-search: cannot write \"%s\" in full (%s)\n",
                             ShownName(*options.Svg).c_str(), problem.c_str());
                status = kStatusNotWritten;
            }
            break;
        }
    }
    // fwrite may only fill the buffer; the flush brings a full disk or a closed pipe to light
    // while the status can still tell of it.
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0 ||
        std::ferror(stdout)) {
        std::fprintf(stderr, "hobgears-search: cannot write the standard output\n");
        status = kStatusNotWritten;
    }
    return status;
}
