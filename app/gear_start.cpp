// Start-up with the machine's number and name: the signal, the about boxes,
// the transfer file emptied, the per-machine names, the archive and the
// dictionary reported, and the settings.
#include "app/gear_app.h"
#include "app/gear_texts.h"
#include "app/machine_names.h"
#include "app/program_hosts.h"
#include "app/signals.h"
#include "calc/dictionary.h"
#include "calc/settings.h"
#include "common/work_files.h"
#include "platform/text_file.h"
#include "results/transfer.h"
#include "tv/controls/message_box.h"

namespace {

bool CanOpen(const std::string& name) { return ProbeTextFile(name) == ioOK; }

void CreateEmpty(const std::string& name) { WriteTextLines(name, {}); }

}  // namespace

// The framework part (screen, desktop, menu bar, status line, the editing
// commands off, the editor dialogs) is the constructor's. No heap is capped:
// memory is the system's, and an allocation that fails reaches OutOfMemory.
void TGearApp::Start(const std::vector<std::string>& args) {
    const std::string number = !args.empty() ? args[0] : std::string();
    const std::string name = args.size() > 1 ? args[1] : std::string();

    OpenClipboard();
    // The signal blocks; the desktop, menu bar and status line are on the
    // screen while it sounds, not only with the first box.
    FlushNow();
    Host.PlaySignal(TSignal::SignalReady);
    bool machineGiven = true;
    About();
    MessageBox(AboutText(), mfInformation | mfOKButton);
    // Emptied before anything else is asked: a line left from an earlier run
    // would go to the calling program as if chosen now, so the setter hears
    // of it.
    if (!EraseTransferFile(TWorkFiles::TransferFileName))
        Host.ReportFileNotWritten(TWorkFiles::TransferFileName);

    State.WorkFiles.MachineTitle = StartTitle(name, number);
    if (number.empty()) {
        // A cancelled choice leaves the template's name, whose first eight
        // characters then make the identifier.
        State.MachineId = MakeMachineId(State.WorkFiles.DictionaryFile);
        ChooseArchive();
        machineGiven = false;
    } else {
        State.MachineId = MakeMachineId(number);
    }
    SetMachineFiles(State.MachineId, State.WorkFiles);

    const bool archiveFound = CanOpen(State.WorkFiles.ArchiveFile);
    if (machineGiven) {
        if (archiveFound) {
            MessageBox(ArchiveOpenText(State.WorkFiles.MachineTitle), mfInformation | mfOKButton);
        } else {
            MessageBox(ArchiveCreateText(State.WorkFiles.MachineTitle), mfInformation | mfOKButton);
            CreateEmpty(State.WorkFiles.ArchiveFile);
        }
        LoadDictionary(TDictionaryLoad::EnsureExists, State.GearTable, State.WorkFiles, &Host);
    }
    LoadDefaultSettings(State.MachineSettings);
    LoadSettings(State.MachineSettings);
}
