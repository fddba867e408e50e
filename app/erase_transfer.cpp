#include "app/erase_transfer.h"

#include "app/gear_texts.h"
#include "app/program_hosts.h"
#include "results/transfer.h"
#include "tv/controls/message_box.h"

void EraseTransfer(TGearHost& host, const std::string& fileName) {
    if (MessageBox(EraseTransferText(), mfInformation | mfYesButton | mfNoButton) != cmYes) return;
    // A line left in the file would still be handed over: say so.
    if (!EraseTransferFile(fileName)) host.ReportFileNotWritten(fileName);
}
