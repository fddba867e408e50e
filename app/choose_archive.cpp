// Switching to another machine's archive and dictionary, named by a file
// the user picks.
#include <memory>

#include "app/gear_app.h"
#include "app/gear_commands.h"
#include "app/machine_names.h"
#include "calc/dictionary.h"
#include "common/work_files.h"
#include "platform/cp866.h"
#include "platform/path.h"
#include "tv/file_dialog/file_dialog.h"

// Only the chosen file's name counts: the archive and dictionary of that
// name are the ones in the current directory, whatever folder the file lay
// in and whatever its extension.
void TGearApp::ChooseArchive() {
    auto dialog = ValidView([] {
        return std::make_unique<TFileDialog>(TWorkFiles::ArchivePattern,
                                             "Аpхивы (Расшиpение .ar)"_cp, "~А~pхив"_cp,
                                             fdOpenButton, 0);
    });
    if (!dialog || !Desktop) return;
    dialog->HelpCtx = hcChooseArchive;
    if (Desktop->ExecView(dialog.get()) == cmCancel) return;
    std::string path, dir, name, ext;
    dialog->GetFileName(path);
    FSplit(path, dir, name, ext);
    State.MachineId = MakeMachineId(name);
    State.WorkFiles.MachineTitle = ChosenTitle(State.MachineId);
    SetMachineFiles(State.MachineId, State.WorkFiles);
    LoadDictionary(TDictionaryLoad::EnsureExists, State.GearTable, State.WorkFiles, &Host);
}
