#include "calc/run_search.h"

#include "calc/dictionary.h"
#include "calc/search_engine.h"
#include "common/gear_table.h"
#include "common/machine_settings.h"
#include "common/search_progress.h"
#include "common/status_phase.h"
#include "common/work_files.h"
#include "platform/cp866.h"
#include "platform/text_file.h"

namespace {

// File errors are not reported: the search runs to its end whatever they are,
// and no error is left pending.
void WriteWhole(TTextFile& file, const std::string& bytes) {
    file.Write(bytes);
    file.IOResult();
}

}  // namespace

std::string NothingFoundText() {
    std::string text = "\x03";
    text += "Пpи таких исходных данных"_cp;
    text += "\r\x03";
    text += "подобpать шестеpенки не удалось !!!"_cp;
    text += "\r";
    return text;
}

void RunSearch(TSearchHost& host) {
    auto setPhase = [&](TStatusPhase phase) {
        StatusPhase = phase;
        host.StatusChanged();
    };

    setPhase(spSearchStart);
    host.PlaySignal(TSignal::SignalStart);
    LoadDictionary(false);
    SearchProgress.Found = 0;

    TTextFile report(TWorkFiles::ReportFileName);
    TTextFile results(TWorkFiles::ResultsFileName);
    report.Rewrite();
    report.IOResult();
    results.Rewrite();
    results.IOResult();

    TSearchFiles files;
    SearchGearTrains(MachineSettings, GearTable, SearchProgress, setPhase, files);
    WriteWhole(report, files.Report);
    WriteWhole(results, files.Results);
    report.Close();
    report.IOResult();
    results.Close();
    results.IOResult();

    setPhase(spSearchFinish);
    const std::string listFile = WorkFiles.ListFile;
    WorkFiles.ListFile = TWorkFiles::ResultsFileName;
    if (SearchProgress.Found > 0) {
        host.PlaySignal(TSignal::SignalReady);
        setPhase(spIdle);
        host.OpenResults();
    } else {
        setPhase(spIdle);
        host.PlaySignal(TSignal::SignalAttention);
        host.InformationBox(NothingFoundText());
    }
    WorkFiles.ListFile = listFile;
}
