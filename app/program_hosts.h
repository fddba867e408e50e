// The program's host: what the search, the input dialog, the dictionary and
// the selection windows ask of the program, on its status line, its
// speaker, its selection windows and its message boxes.
#pragma once

#include <string_view>

#include "common/file_write_failed.h"
#include "common/program_host.h"
#include "common/program_state.h"
#include "platform/speaker.h"

class TGearHost final : public TProgramHost {
public:
    // Shows and changes state; signals sound on speaker (nullptr: nowhere,
    // no time).
    TGearHost(TProgramState& state, TSpeaker* speaker) : State(state), Speaker(speaker) {}
    // Signals sound on speaker from now on.
    void UseSpeaker(TSpeaker* speaker) { Speaker = speaker; }

    void PlaySignal(TSignal signal) override;
    std::uint16_t MessageBox(std::string_view text, std::uint16_t options) override;
    void InformationBox(std::string_view text) override;
    // An error box naming the file.
    void FileWriteFailed(std::string_view fileName) override;
    // Sets the state's StatusPhase and updates the status line.
    void ShowPhase(TStatusPhase phase) override;
    // Sets the state's StatusPhase and SearchProgress from the event and shows them on
    // the status line; takes no input meanwhile, so keys typed during the
    // search wait for the event loop.
    void SearchProgressed(const TSearchEvent& event) override;
    void OpenResults() override;

private:
    TProgramState& State;
    TSpeaker* Speaker;
    TSearchStage LastStage = TSearchStage::Done;
};
