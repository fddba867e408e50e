// What the search and the input dialog ask of the program: its status line,
// its speaker, its selection windows and its message boxes.
#pragma once

#include <string>
#include <string_view>

#include "calc/input_dialog.h"
#include "calc/search_host.h"
#include "common/file_write_failed.h"

class TGearSearchHost : public TSearchHost {
public:
    // Sets StatusPhase and SearchProgress from the event and shows them on
    // the status line; takes no input meanwhile, so keys typed during the
    // search wait for the event loop.
    void SearchProgressed(const TSearchEvent& event) override;
    void PlaySignal(TSignal signal) override;
    void OpenResults() override;
    void InformationBox(std::string_view text) override;
    // An error box naming the file.
    void FileWriteFailed(std::string_view fileName) override;

private:
    TSearchStage LastStage = TSearchStage::Done;
};

class TGearInputHost : public TInputDialogHost {
public:
    void PlaySignal(TSignal signal) override;
    TCommand MessageBox(std::string_view text, std::uint16_t options) override;
};

// The attention signal, then the error box naming a file that could not be
// written (the settings' and the search's files have their own roads).
void ReportFileNotWritten(std::string_view fileName);
