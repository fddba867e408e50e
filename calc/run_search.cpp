#include "calc/run_search.h"

#include <string>
#include <string_view>
#include <utility>

#include "calc/dictionary.h"
#include "calc/search_engine.h"
#include "common/program_state.h"
#include "platform/atomic_write.h"
#include "platform/cp866.h"

std::string NothingFoundText() {
    std::string text = "\x03";
    text += "Пpи таких исходных данных"_cp;
    text += "\r\x03";
    text += "подобpать шестеpенки не удалось !!!"_cp;
    text += "\r";
    return text;
}

namespace {

// The search's two files, written as its texts come.
class TSearchFileOutput final : public TSearchOutput {
public:
    TSearchFileOutput() {
        report_.Begin();
        results_.Begin();
    }
    void PutHead(std::string_view lines) override { report_.Append(lines); }
    void PutResults(std::string_view lines) override {
        report_.Append(lines);
        results_.Append(lines);
    }
    void PutTrailer(std::string_view line) override { report_.Append(line); }

    // Each file whole, or the old one kept: whether each was written.
    std::pair<bool, bool> Commit() {
        const bool reportWritten = report_.End(false).Ok();
        const bool resultsWritten = results_.End(false).Ok();
        return {reportWritten && report_.Commit().Ok(), resultsWritten && results_.Commit().Ok()};
    }

private:
    TFileReplacement report_{TWorkFiles::ReportFileName};
    TFileReplacement results_{TWorkFiles::ResultsFileName};
};

}  // namespace

void RunSearch(TProgramState& state, TProgramHost& host) {
    auto tell = [&](TSearchStage stage) {
        host.SearchProgressed(
            TSearchEvent{stage, state.SearchProgress.Percent, state.SearchProgress.Found});
    };

    tell(TSearchStage::Start);
    host.PlaySignal(TSignal::SignalStart);
    LoadDictionary(TDictionaryLoad::Quiet, state.GearTable, state.WorkFiles, nullptr);
    state.SearchProgress.Found = 0;

    // Both files are written beside the old ones as the search goes and
    // renamed over them at the end: a kill or a failure on the way leaves
    // the last complete results. They are made again by the next search,
    // so they are not flushed to the disk.
    TSearchFileOutput files;
    SearchGearTrains(
        state.MachineSettings, state.GearTable, state.SearchProgress,
        [&](const TSearchEvent& e) { host.SearchProgressed(e); }, files);
    const std::pair<bool, bool> written = files.Commit();
    const bool reportOk = written.first, resultsOk = written.second;

    tell(TSearchStage::Finish);
    const std::string listFile = state.WorkFiles.ListFile;
    state.WorkFiles.ListFile = TWorkFiles::ResultsFileName;
    // The choice is Found's; a file that failed is told of once the search
    // is over, and a results file that failed is not listed: it would show
    // lines of another search, or only some of this one's.
    auto reportFailures = [&] {
        if (!reportOk) host.FileWriteFailed(TWorkFiles::ReportFileName);
        if (!resultsOk) host.FileWriteFailed(TWorkFiles::ResultsFileName);
    };
    if (state.SearchProgress.Found > 0) {
        host.PlaySignal(TSignal::SignalReady);
        tell(TSearchStage::Done);
        reportFailures();
        if (resultsOk) host.OpenResults();
    } else {
        tell(TSearchStage::Done);
        host.PlaySignal(TSignal::SignalAttention);
        reportFailures();
        host.InformationBox(NothingFoundText());
    }
    state.WorkFiles.ListFile = listFile;
}
