// The selection window: the sorted lines of one file under two header lines,
// modeless, in one of three modes; choosing a line hands it over through the
// transfer file and, for a result, offers to archive it.
#pragma once

#include <string>
#include <string_view>

#include "common/list_mode.h"
#include "common/machine_settings.h"
#include "common/program_host.h"
#include "common/work_files.h"
#include "platform/cp866.h"
#include "results/select_list_box.h"
#include "tv/core/dialog.h"

// The texts of a mode: the title (before " :" and the machine title) and
// the two header lines, with all their blanks.
std::string_view SelectTitleText(ListMode mode);
std::string_view SelectHeaderLine1(ListMode mode);
std::string_view SelectHeaderLine2(ListMode mode);

inline constexpr std::string_view kChooseButton = "~В~ыбpать"_cp;
inline constexpr std::string_view kDontChooseButton = "~H~е выбpать"_cp;
// The question after a result is chosen: one centred line.
std::string ArchiveQuestionText();

class TSelectDialog : public TDialog {
public:
    // Builds the window and loads its list from files.ListFile (the host
    // shows spDiskRead meanwhile, through showPhase when one is given).
    TSelectDialog(ListMode mode, const TWorkFiles& files, const TMachineSettings& settings,
                  std::string& selection, TProgramHost& host, const TPhaseShow& showPhase = {});
    // Releases the list and its lines.
    ~TSelectDialog() override;

    // Rewrites the transfer file at every event; closes on cmChoose (after
    // the archive question in results mode; an append that fails is told of
    // with the attention signal and the host's error box) and on cmCancel.
    void HandleEvent(TEvent& event) override;

    const ListMode Mode;
    TSelectListBox* LineBox = nullptr;

private:
    const TWorkFiles& Files;
    std::string& Selection;
    TProgramHost& Host;
};

// Sets files.ListFile for the mode (for suitable lines after refreshing the
// working copy; a copy that could not be written is told of with the
// attention signal and the host's error box and leaves ListFile empty, so
// that nothing is listed),
// builds the window and inserts it into the desktop, where it stays beside
// the others; returns at once, with the window or nullptr when the program
// refused it.
TSelectDialog* OpenSelection(ListMode mode, TWorkFiles& files, const TMachineSettings& settings,
                             std::string& selection, TProgramHost& host);
