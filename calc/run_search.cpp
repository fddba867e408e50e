#include "calc/run_search.h"

#include <string>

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

void RunSearch(TProgramState& state, TProgramHost& host) {
    auto tell = [&](TSearchStage stage) {
        host.SearchProgressed(
            TSearchEvent{stage, state.SearchProgress.Percent, state.SearchProgress.Found});
    };

    tell(TSearchStage::Start);
    host.PlaySignal(TSignal::SignalStart);
    LoadDictionary(TDictionaryLoad::Quiet, state.GearTable, state.WorkFiles, nullptr);
    state.SearchProgress.Found = 0;

    TSearchFiles files;
    SearchGearTrains(
        state.MachineSettings, state.GearTable, state.SearchProgress,
        [&](const TSearchEvent& e) { host.SearchProgressed(e); }, files);
    // Both files are written beside the old ones and renamed over them at
    // the end: a kill or a failure on the way leaves the last complete
    // results. They are made again by the next search, so they are not
    // flushed to the disk.
    TFileReplacement report(TWorkFiles::ReportFileName);
    TFileReplacement results(TWorkFiles::ResultsFileName);
    const bool reportWritten = report.Write(files.ReportPieces(), false).Ok();
    const bool resultsWritten = results.Write(files.Results, false).Ok();
    const bool reportOk = reportWritten && report.Commit().Ok();
    const bool resultsOk = resultsWritten && results.Commit().Ok();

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
