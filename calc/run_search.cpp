#include "calc/run_search.h"

#include <initializer_list>
#include <string>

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

// One of the search's two files, remembering whether everything asked of it
// (creation, every write, the closing) succeeded. Nothing is left pending.
class TSearchOutput {
public:
    explicit TSearchOutput(const std::string& name) : file_(name) {}

    void Create() {
        file_.Rewrite();
        Take();
    }
    void Write(const std::string& bytes) {
        if (!ok_) return;  // a file that failed once is not whole anyway
        file_.Write(bytes);
        Take();
    }
    void Close() {
        file_.Close();
        Take();
    }

    bool Ok() const { return ok_; }
    const std::string& Name() const { return file_.Name(); }

private:
    void Take() {
        if (file_.IOResult() != ioOK) ok_ = false;
    }

    TTextFile file_;
    bool ok_ = true;
};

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

    TSearchOutput report(TWorkFiles::ReportFileName);
    TSearchOutput results(TWorkFiles::ResultsFileName);
    report.Create();
    results.Create();

    TSearchFiles files;
    SearchGearTrains(MachineSettings, GearTable, SearchProgress, setPhase, files);
    report.Write(files.Report);
    results.Write(files.Results);
    report.Close();
    results.Close();

    setPhase(spSearchFinish);
    const std::string listFile = WorkFiles.ListFile;
    WorkFiles.ListFile = TWorkFiles::ResultsFileName;
    // The choice is Found's; a file that failed is told of once the search
    // is over, and a results file that failed is not listed: it would show
    // lines of another search, or only some of this one's.
    auto reportFailures = [&] {
        for (const TSearchOutput* out : {&report, &results})
            if (!out->Ok()) host.FileWriteFailed(out->Name());
    };
    if (SearchProgress.Found > 0) {
        host.PlaySignal(TSignal::SignalReady);
        setPhase(spIdle);
        reportFailures();
        if (results.Ok()) host.OpenResults();
    } else {
        setPhase(spIdle);
        host.PlaySignal(TSignal::SignalAttention);
        reportFailures();
        host.InformationBox(NothingFoundText());
    }
    WorkFiles.ListFile = listFile;
}
