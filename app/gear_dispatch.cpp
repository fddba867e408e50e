// The program's commands, each to its operation.
#include "app/erase_transfer.h"
#include "app/gear_app.h"
#include "app/gear_commands.h"

bool TGearApp::RunCommand(TCommand command) {
    switch (command) {
        case cmCalculator: break;
        case cmCalendar: break;
        case cmInputData: break;
        case cmEditGears: break;
        case cmArchiveList: break;
        case cmArchiveSearch: break;
        case cmCalculate: break;
        case cmInputCalculate: break;
        case cmSearchCalculate: break;
        case cmInputSearchCalculate: break;
        case cmArchiveName: ChooseArchive(); break;
        case cmExitRequest: ExitRequest(); break;
        case cmEraseTransfer: EraseTransfer(); break;
        case cmAbout: About(); break;
        default: return false;
    }
    return true;
}
