#include "app/program_hosts.h"

#include "app/hint_status_line.h"
#include "app/signals.h"
#include "common/status_phase.h"
#include "platform/cp866.h"
#include "results/select_dialog.h"
#include "tv/message_box.h"
#include "tv/program.h"

namespace {

TStatusPhase PhaseOf(TSearchStage stage) {
    switch (stage) {
        case TSearchStage::Start: return spSearchStart;
        case TSearchStage::Step:
        case TSearchStage::Train: return spProgress;
        case TSearchStage::Finish: return spSearchFinish;
        case TSearchStage::Done: return spIdle;
    }
    return spIdle;
}

}  // namespace

void TGearSearchHost::SearchProgressed(const TSearchEvent& event) {
    SearchProgress = {event.Percent, event.Found};
    StatusPhase = PhaseOf(event.Stage);
    // Each driving gear shows its percent; of the trains it accepts only the
    // first is counted on the screen at once, the rest with the next gear.
    const bool moved = event.Stage == TSearchStage::Step ||
                       (event.Stage == TSearchStage::Train && LastStage == TSearchStage::Step);
    LastStage = event.Stage;
    auto* hints = dynamic_cast<THintStatusLine*>(StatusLine);
    if (moved && hints)
        hints->Redraw();
    else if (StatusLine)
        StatusLine->Update();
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
