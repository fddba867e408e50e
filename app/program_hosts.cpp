#include "app/program_hosts.h"

#include "app/signals.h"
#include "platform/cp866.h"
#include "results/select_dialog.h"
#include "tv/message_box.h"
#include "tv/program.h"

void TGearSearchHost::StatusChanged() {
    if (StatusLine) StatusLine->Update();
}

void TGearSearchHost::PlaySignal(TSignal signal) { ::PlaySignal(signal); }

void TGearSearchHost::OpenResults() { OpenSelection(lmResults); }

void TGearSearchHost::InformationBox(std::string_view text) {
    ::MessageBox(text, mfInformation | mfOKButton);
}

void TGearSearchHost::FileWriteFailed(std::string_view fileName) {
    ::MessageBox(FileWriteFailedText(fileName), mfError | mfOKButton);
}

void TGearInputHost::PlaySignal(TSignal signal) { ::PlaySignal(signal); }

TCommand TGearInputHost::MessageBox(std::string_view text, std::uint16_t options) {
    return ::MessageBox(text, options);
}

void ReportFileNotWritten(std::string_view fileName) {
    SignalAttention();
    ::MessageBox(FileWriteFailedText(fileName), mfError | mfOKButton);
}
