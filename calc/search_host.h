// What the search needs from the application around it: the status line,
// the speaker, the selection window, a message box and a word on a file
// that could not be written.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/search_progress.h"

enum class TSignal : std::uint8_t { SignalStart, SignalReady, SignalAttention };

class TSearchHost {
public:
    virtual ~TSearchHost() = default;
    // The search has come to another stage, or its figures have moved: the
    // host shows what it wants of them.
    virtual void SearchProgressed(const TSearchEvent& event) = 0;
    // Plays the signal to its end.
    virtual void PlaySignal(TSignal signal) = 0;
    // Opens the selection window in results mode on WorkFiles.ListFile and
    // returns at once.
    virtual void OpenResults() = 0;
    // An information box with an OK button, until the user closes it.
    virtual void InformationBox(std::string_view text) = 0;
    // The search's file (its fixed name, "temp.txt" or "davuz.res") could not
    // be created, written in full or closed. Called after the search has run,
    // once per file; a results file that failed is never opened.
    virtual void FileWriteFailed(std::string_view fileName) = 0;
};
