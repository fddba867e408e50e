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

bool TGearApp::RunCommand(TCommand command) {
    switch (command) {
        case cmCalculator: OpenCalculator(); break;
        case cmCalendar: OpenCalendar(SystemToday()); break;
        case cmInputData: {
            TGearInputHost host;
            RunInputDialog(kInputDataLabels, host);
            break;
        }
        case cmEditGears: OpenDictionaryEditor(TEditorShown::Visible); break;
        case cmArchiveList: OpenSelection(lmArchive); break;
        case cmArchiveSearch: OpenSelection(lmSuitable); break;
        case cmCalculate: RunCalculation(TCalculationMode::Search); break;
        case cmInputCalculate: RunCalculation(TCalculationMode::InputThenSearch); break;
        case cmSearchCalculate: RunCalculation(TCalculationMode::SuitableThenSearch); break;
        case cmInputSearchCalculate: RunCalculation(TCalculationMode::InputSuitableSearch); break;
        case cmArchiveName: ChooseArchive(); break;
        case cmExitRequest: ExitRequest(); break;
        case cmEraseTransfer: EraseTransfer(); break;
        case cmAbout: About(); break;
        default: return false;
    }
    return true;
}
