/*
 * Opens a modeless window that lists one file's lines and hands the picked one on. OpenSelection
 * settles which file is read, then has the window built; the constructor reads the whole list at
 * once, so a later change of ListFile leaves an open window alone. Events go through the framework
 * and the list first, which update the selection; only then is the transfer file written and the
 * window closed. The window keeps references to the work files, the selection and the host, so all
 * three must outlive it.
 */
#include "results/select_dialog.h"

#include <memory>

#include "common/status_phase.h"
#include "results/archive.h"
#include "results/line_collection.h"
#include "results/transfer.h"
#include "tv/controls/button.h"
#include "tv/controls/label.h"
#include "tv/controls/message_box.h"
#include "tv/core/program.h"

namespace {

// These texts are code page 866, one byte to a character, so size() counts screen columns. Some
// letters that look Cyrillic are Latin, like the p in this title, and retyping them changes the
// bytes.
constexpr std::string_view kArchiveTitle = "Аpхив(выбоp)"_cp;
constexpr std::string_view kResultsTitle = "Результаты(выбоp)"_cp;
constexpr std::string_view kSuitableTitle = "Аpхив(выбоp подходящих)"_cp;
constexpr std::string_view kArchiveHeader1 =
    "       Число   Параметр   Угол                            Ведущие Ведомые"_cp;
constexpr std::string_view kArchiveHeader2 =
    "Модуль заходов  станка   гp:мин:сек Разность Погpешность  n1  n3  n2  n4"_cp;
constexpr std::string_view kResultsHeader1 =
    "Разность             Ведущие Ведомые                Суммы :  "_cp;
constexpr std::string_view kResultsHeader2 =
    "сумм     Погpешность  n1  n3  n2  n4  Результат     1     2"_cp;
// One blank fewer before the gears than in the archive's line.
constexpr std::string_view kSuitableHeader1 =
    "       Число   Параметр   Угол                           Ведущие Ведомые"_cp;
// An added or dropped blank would shift the headings against the list's columns, so it stops the
// build here. All the headers fit the 77 columns of their labels.
static_assert(kArchiveHeader1.size() == 73 && kArchiveHeader2.size() == 72);
static_assert(kResultsHeader1.size() == 61 && kResultsHeader2.size() == 59);
static_assert(kSuitableHeader1.size() == 72);

}  // namespace

std::string_view SelectTitleText(ListMode mode) {
    switch (mode) {
        case lmResults: return kResultsTitle;
        case lmSuitable: return kSuitableTitle;
        case lmArchive: break;
    }
    return kArchiveTitle;
}

std::string_view SelectHeaderLine1(ListMode mode) {
    switch (mode) {
        case lmResults: return kResultsHeader1;
        case lmSuitable: return kSuitableHeader1;
        case lmArchive: break;
    }
    return kArchiveHeader1;
}

// Suitable lines are archive lines, so only their first header differs.
std::string_view SelectHeaderLine2(ListMode mode) {
    return mode == lmResults ? kResultsHeader2 : kArchiveHeader2;
}

std::string ArchiveQuestionText() {
    std::string text = "\x03";
    text += "Занести данные в аpхив ?"_cp;
    text += "\r";
    return text;
}

TSelectDialog::TSelectDialog(ListMode mode, const TWorkFiles& files,
                             const TMachineSettings& settings, std::string& selection,
                             TProgramHost& host, const TPhaseShow& showPhase)
    : TDialog(TRect(0, 0, 79, 20), std::string(SelectTitleText(mode)) + " :" + files.MachineTitle),
      Mode(mode), Files(files), Selection(selection), Host(host) {
    Options |= ofCentered;
    HelpCtx = hcSelectWindow;
    Insert(std::make_unique<TButton>(TRect(19, 17, 34, 19), kChooseButton, cmChoose, bfDefault));
    Insert(std::make_unique<TButton>(TRect(45, 17, 60, 19), kDontChooseButton, cmCancel, bfNormal));
    // The list is inserted before the labels because they take LineBox as the view they belong to.
    LineBox =
        Insert(std::make_unique<TSelectListBox>(TRect(1, 3, 78, 15), mode, selection, settings));
    LineBox->NewLines(std::make_unique<TLineCollection>(
        mode,
        showPhase ? showPhase : TPhaseShow([&host](TStatusPhase phase) { host.ShowPhase(phase); }),
        files, settings));
    Insert(std::make_unique<TLabel>(TRect(1, 1, 78, 2), SelectHeaderLine1(mode), LineBox));
    Insert(std::make_unique<TLabel>(TRect(1, 2, 78, 3), SelectHeaderLine2(mode), LineBox));
}

// This body runs before the base class is torn down, so LineBox is still there to be called.
TSelectDialog::~TSelectDialog() { LineBox->NewLines(nullptr); }

void TSelectDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    // With a button focused the list does not see the window's commands;
    // they still act on its focused line, never on a line chosen earlier.
    if (event.what == evCommand && Current != LineBox) LineBox->TakeCommand(event.message.command);
    // Selection has to be settled by now: after a choice or a cancel this is the window's last
    // write before it goes.
    WriteTransfer(Selection, TWorkFiles::TransferFileName);
    if (event.what != evCommand) return;
    switch (event.message.command) {
        case cmCancel:
            ClearEvent(event);
            Destroy(this);
            break;
        case cmChoose:
            ClearEvent(event);
            // The order of the conditions matters: the append runs only after a Yes in results
            // mode, and the report only when the append fails. The window closes in each case.
            if (Mode == lmResults &&
                MessageBox(ArchiveQuestionText(), mfInformation | mfYesButton | mfNoButton) ==
                    cmYes &&
                !AppendToArchive(Selection, Files.ArchiveFile))
                Host.ReportFileNotWritten(Files.ArchiveFile);
            Destroy(this);
            break;
        default: break;
    }
}

TSelectDialog* OpenSelection(ListMode mode, TWorkFiles& files, const TMachineSettings& settings,
                             std::string& selection, TProgramHost& host) {
    // A reading cut short (a window refused while its list was read) ends
    // here.
    TStatusPhase shown = spIdle;
    // Holds shown by reference, so it may be called only until OpenSelection returns; the window
    // uses it just in its constructor.
    const TPhaseShow show = [&](TStatusPhase phase) {
        shown = phase;
        host.ShowPhase(phase);
    };
    auto endReading = [&] {
        if (shown == spDiskRead) show(spIdle);
    };
    switch (mode) {
        case lmResults: files.ListFile = TWorkFiles::ResultsFileName; break;
        case lmArchive: files.ListFile = files.ArchiveFile; break;
        case lmSuitable:
            // The copy is the first part of the reading: shown from its start.
            show(spDiskRead);
            files.ListFile = TWorkFiles::WorkingCopyFileName;
            if (!CopyArchive(files.ArchiveFile, TWorkFiles::WorkingCopyFileName)) {
                show(spIdle);  // the box that follows is not part of the reading
                host.ReportFileNotWritten(TWorkFiles::WorkingCopyFileName);
                // What the copy holds is not the archive: nothing to list.
                files.ListFile.clear();
            }
            break;
    }
    if (!Application) {
        endReading();
        return nullptr;
    }
    auto window = Application->ValidView([&] {
        return std::make_unique<TSelectDialog>(mode, files, settings, selection, host, show);
    });
    // For suitable lines read to the end, the host is told spDiskRead for the copy, spDiskRead for
    // the list and spIdle after it, so this call then does nothing.
    endReading();
    if (!window) return nullptr;
    window->HelpCtx = hcSelectWindow;
    return Application->InsertWindow(std::move(window));
}
