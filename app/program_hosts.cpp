#include "app/program_hosts.h"

#include "app/hint_status_line.h"
#include "app/signals.h"
#include "common/file_write_failed.h"
#include "common/search_progress.h"
#include "common/status_phase.h"
#include "common/work_files.h"
#include "platform/cp866.h"
#include "results/select_dialog.h"
#include "tv/controls/message_box.h"
#include "tv/core/program.h"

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

void TGearHost::PlaySignal(TSignal signal) { ::PlaySignal(signal, Speaker); }

std::uint16_t TGearHost::MessageBox(std::string_view text, std::uint16_t options) {
    return ::MessageBox(text, options);
}

void TGearHost::InformationBox(std::string_view text) {
    ::MessageBox(text, mfInformation | mfOKButton);
}

void TGearHost::FileWriteFailed(std::string_view fileName) {
    ::MessageBox(FileWriteFailedText(fileName), mfError | mfOKButton);
}

void TGearHost::ShowPhase(TStatusPhase phase) {
    State.StatusPhase = phase;
    if (StatusLine) StatusLine->Update();
}

void TGearHost::SearchProgressed(const TSearchEvent& event) {
    State.SearchProgress = {event.Percent, event.Found};
    // A train after a train changes nothing on the screen (the count shows
    // with the next gear); they come by the ten thousand.
    if (event.Stage == TSearchStage::Train && LastStage == TSearchStage::Train) return;
    State.StatusPhase = PhaseOf(event.Stage);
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

void TGearHost::OpenResults() {
    OpenSelection(lmResults, State.WorkFiles, State.MachineSettings, State.SelectionLine, *this);
    // The frame the next loop turn would send (the window, the status line
    // in its context), sent now: the search still has its buffers to free
    // on the way back, most of a millisecond.
    if (StatusLine) StatusLine->Update();
}
