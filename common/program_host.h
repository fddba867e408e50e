// What the program's logic asks of the program around it: its speaker, its
// message boxes, its status line and its selection windows. The
// application passes one host to everything it runs; the batch search and
// the tests pass their own.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/search_progress.h"
#include "common/status_phase.h"

enum class TSignal : std::uint8_t { SignalStart, SignalReady, SignalAttention };

class TProgramHost {
public:
    virtual ~TProgramHost() = default;

    // Plays the signal to its end.
    virtual void PlaySignal(TSignal signal) = 0;
    // A modal message box with the framework's mf options until the user
    // closes it; the command it ended with.
    virtual std::uint16_t MessageBox(std::string_view text, std::uint16_t options) = 0;
    // An information box with an OK button, until the user closes it. The
    // text comes complete, centring marks included.
    virtual void InformationBox(std::string_view text) = 0;
    // The error box naming a file (by its name as the user knows it) that
    // could not be created, written in full or closed.
    virtual void FileWriteFailed(std::string_view fileName) = 0;

    // A long operation begins or ends: the program's StatusPhase becomes
    // phase, and the status line follows (it redraws only when the help
    // context changes).
    virtual void ShowPhase(TStatusPhase phase) = 0;
    // The search has come to another stage, or its figures have moved: the
    // host shows what it wants of them.
    virtual void SearchProgressed(const TSearchEvent& event) = 0;
    // Opens the selection window in results mode on WorkFiles.ListFile and
    // returns at once.
    virtual void OpenResults() = 0;

    // The attention signal, then the error box naming a file that could not
    // be written.
    void ReportFileNotWritten(std::string_view fileName) {
        PlaySignal(TSignal::SignalAttention);
        FileWriteFailed(fileName);
    }
};

// A host without a screen or a speaker: every request passes without a
// trace, a message box ends as if closed at once (command 0).
class TSilentHost : public TProgramHost {
public:
    void PlaySignal(TSignal) override {}
    std::uint16_t MessageBox(std::string_view, std::uint16_t) override { return 0; }
    void InformationBox(std::string_view) override {}
    void FileWriteFailed(std::string_view) override {}
    void ShowPhase(TStatusPhase) override {}
    void SearchProgressed(const TSearchEvent&) override {}
    void OpenResults() override {}
};
