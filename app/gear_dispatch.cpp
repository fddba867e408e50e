// The program's commands, each to its operation.
#include "app/dictionary_editor.h"
#include "app/erase_transfer.h"
#include "app/gadget_windows.h"
#include "app/gear_app.h"
#include "app/gear_commands.h"
#include "app/program_hosts.h"
#include "app/run_calculation.h"
#include "calc/input_dialog.h"
#include "results/select_dialog.h"

// Every case ends in true, even when its operation was refused or cancelled, because HandleEvent
// only needs to know whose command it was. Results such as the window pointer of
// OpenDictionaryEditor are dropped here.
bool TGearApp::RunCommand(TCommand command) {
    switch (command) {
        case cmCalculator: OpenCalculator(); break;
        // The date is asked for at each opening, so a calendar opened after midnight gets the new
        // day.
        case cmCalendar: OpenCalendar(SystemToday()); break;
        case cmInputData: {
            RunInputDialog(kInputDataLabels, Host, State.MachineSettings);
            break;
        }
        case cmEditGears: OpenDictionaryEditor(TEditorShown::Visible, State.WorkFiles); break;
        case cmArchiveList:
            // Both list commands pass the same State.SelectionLine and settings; the mode alone
            // tells them apart.
            OpenSelection(lmArchive, State.WorkFiles, State.MachineSettings, State.SelectionLine,
                          Host);
            break;
        case cmArchiveSearch:
            OpenSelection(lmSuitable, State.WorkFiles, State.MachineSettings, State.SelectionLine,
                          Host);
            break;
        case cmCalculate: RunCalculation(TCalculationMode::Search, State, Host); break;
        case cmInputCalculate:
            RunCalculation(TCalculationMode::InputThenSearch, State, Host);
            break;
        case cmSearchCalculate:
            RunCalculation(TCalculationMode::SuitableThenSearch, State, Host);
            break;
        case cmInputSearchCalculate:
            RunCalculation(TCalculationMode::InputSuitableSearch, State, Host);
            break;
        case cmArchiveName: ChooseArchive(); break;
        // A Yes there posts cmQuit, which has no case here and so is left to the framework.
        case cmExitRequest: ExitRequest(); break;
        // Without a name this is TWorkFiles::TransferFileName, the file ExitRequest reads.
        case cmEraseTransfer: EraseTransfer(Host); break;
        case cmAbout: About(); break;
        default: return false;
    }
    return true;
}
