#include "app/erase_transfer.h"

#include "app/gear_texts.h"
#include "results/transfer.h"
#include "tv/message_box.h"

void EraseTransfer(const std::string& fileName) {
    if (MessageBox(EraseTransferText(), mfInformation | mfYesButton | mfNoButton) == cmYes)
        EraseTransferFile(fileName);
}
