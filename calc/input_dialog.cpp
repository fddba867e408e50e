/*
 * Shows the machine settings as editable texts in a modal dialog and takes them back only when the
 * whole set passes the check. Settings become texts, the user edits them, and CheckInputTexts
 * turns them into values or into messages and a field to return to. The input lines sit in one
 * array indexed by TInputField, which filling, reading and focusing share. Saving and the ratio
 * come after the dialog, whether it was confirmed, cancelled or never created.
 */
#include "calc/input_dialog.h"

#include <memory>

#include "calc/settings.h"
#include "common/file_write_failed.h"
#include "tv/controls/button.h"
#include "tv/controls/input_line.h"
#include "tv/controls/label.h"
#include "tv/controls/message_box.h"
#include "tv/core/program.h"

// The signal goes out before the kind is examined, which is why a value outside the enumeration
// still sounds before the function returns without a box.
void ShowNotice(TProgramHost& host, TNoticeKind kind, std::string_view text) {
    host.PlaySignal(TSignal::SignalAttention);
    std::uint16_t options = 0;
    switch (kind) {
        case TNoticeKind::Information: options = mfInformation | mfOKButton; break;
        case TNoticeKind::Error:
        case TNoticeKind::Failure: options = mfError | mfOKButton; break;
        default: return;
    }
    std::string message = "\x03";
    message += text;
    host.MessageBox(message, options);
}

// The dialog is 60 columns by 17 rows, and the controls' rectangles count from its own corner.
// Insertion order sets the order in which Tab visits the controls, so moving a line here changes
// the keyboard path too.
TInputDialog::TInputDialog(const TInputLabels& labels)
    : TDialog(TRect(10, 3, 70, 20), kInputDialogTitle) {
    HelpCtx = hcInputDialog;
    // The dialog owns the inserted line; Lines keeps a plain pointer that is valid as long as the
    // dialog. The pointer is also returned as the link for the label, and since arguments are
    // evaluated before the call, the line is inserted ahead of its label.
    auto line = [&](TInputField field, TRect r, int capacity) {
        Lines[std::size_t(field)] = Insert(std::make_unique<TInputLine>(r, capacity));
        return Lines[std::size_t(field)];
    };
    auto label = [&](TRect r, std::string_view text, TView* link) {
        Insert(std::make_unique<TLabel>(r, text, link));
    };
    using namespace input_capacity;
    label(TRect(1, 2, 30, 3), labels[0], line(TInputField::Module, TRect(31, 2, 42, 3), kModule));
    label(TRect(1, 4, 30, 5), labels[1], line(TInputField::Starts, TRect(31, 4, 42, 5), kStarts));
    label(TRect(1, 6, 30, 7), labels[2],
          line(TInputField::MachineParam, TRect(31, 6, 42, 7), kMachineParam));
    label(TRect(1, 8, 30, 9), labels[3], line(TInputField::Degrees, TRect(31, 8, 36, 9), kDegrees));
    // The angle takes three lines on one row, and the colons are labels linked to minutes and
    // seconds. That is how six label texts serve eight input lines.
    label(TRect(36, 8, 38, 9), ":", line(TInputField::Minutes, TRect(39, 8, 44, 9), kMinutes));
    label(TRect(44, 8, 46, 9), ":", line(TInputField::Seconds, TRect(47, 8, 52, 9), kSeconds));
    label(TRect(1, 10, 30, 11), labels[4],
          line(TInputField::Reserve, TRect(31, 10, 42, 11), kReserve));
    label(TRect(1, 12, 30, 13), labels[5],
          line(TInputField::Tolerance, TRect(31, 12, 42, 13), kTolerance));
    Insert(std::make_unique<TButton>(TRect(18, 14, 27, 16), kInputNextButton, cmOK, bfDefault));
    Insert(
        std::make_unique<TButton>(TRect(29, 14, 41, 16), kInputCancelButton, cmCancel, bfNormal));
    // The last control inserted, the cancel button, would hold the focus,
    // and Enter would cancel: the setter types the module first.
    FocusField(TInputField::Module);
}

// The event is changed after the base class has fetched it and before it is dispatched, so the
// controls see only the rewritten form.
void TInputDialog::GetEvent(TEvent& event) {
    TDialog::GetEvent(event);
    // The comparison is with the exact button mask, so a press of left and right together is
    // dropped as well.
    if (event.what == evMouseDown && event.mouse.buttons != mbLeftButton) {
        event.what = evNothing;
    } else if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == kbDown)
            event.keyDown.keyCode = kbTab;
        else if (event.keyDown.keyCode == kbUp)
            event.keyDown.keyCode = kbShiftTab;
    }
}

// The pointers must stand in the order of TInputField's values, because index i also picks the
// line in Lines. GetTexts repeats the same order; a new field has to be added at the same place in
// both.
void TInputDialog::SetTexts(const TInputTexts& t) {
    const std::string* texts[] = {&t.Module,  &t.Starts,  &t.MachineParam, &t.Degrees,
                                  &t.Minutes, &t.Seconds, &t.Reserve,      &t.Tolerance};
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        TInputLine* l = Lines[i];
        // Data is assigned directly, past the checks made while typing, so the length limit is
        // applied here.
        l->Data = texts[i]->substr(0, std::size_t(l->MaxLen));
        // The old selection belonged to the old text. Only the line that is currently selected
        // gets its new text marked; the others are unmarked.
        l->SelectAll(l->State & sfSelected);
        l->DrawView();
    }
}

TInputTexts TInputDialog::GetTexts() const {
    TInputTexts t;
    std::string* texts[] = {&t.Module,  &t.Starts,  &t.MachineParam, &t.Degrees,
                            &t.Minutes, &t.Seconds, &t.Reserve,      &t.Tolerance};
    for (std::size_t i = 0; i < Lines.size(); ++i) *texts[i] = Lines[i]->Data;
    return t;
}

void TInputDialog::FocusField(TInputField field) {
    TInputLine* l = Line(field);
    l->Select();
    l->SelectAll(true);
}

void RunInputDialog(const TInputLabels& labels, TProgramHost& host, TMachineSettings& settings,
                    const std::string& settingsFile) {
    std::unique_ptr<TInputDialog> dialog =
        Application ? Application->ValidView([&] { return std::make_unique<TInputDialog>(labels); })
                    : std::make_unique<TInputDialog>(labels);
    if (dialog && Desktop) {
        dialog->SetTexts(InputTextsFrom(settings));
        for (;;) {
            // The same dialog object is run again on each pass, so the typed texts survive a
            // failed check. A result other than cmOK leaves the loop with the settings untouched.
            if (Desktop->ExecView(dialog.get()) != cmOK) break;
            const TInputCheck check = CheckInputTexts(dialog->GetTexts());
            // With degrees 200 and minutes 75 two boxes appear one after the other, and then the
            // focus goes to the degrees.
            for (const std::string_view message : check.Messages)
                ShowNotice(host, TNoticeKind::Error, message);
            if (check.Values) {
                StoreInputValues(*check.Values, settings);
                break;
            }
            if (check.FirstInvalid) dialog->FocusField(*check.FirstInvalid);
        }
        dialog.reset();
    }
    if (SaveSettings(settings, settingsFile)) {
        LoadSettings(settings, settingsFile);
    } else {
        // The header line is what a chosen result carries as its settings:
        // it must describe the values now in use, as the file would have.
        settings.HeaderLine = SettingsHeaderLine(settings);
        host.PlaySignal(TSignal::SignalAttention);
        host.MessageBox(FileWriteFailedText(settingsFile), mfError | mfOKButton);
    }
    // This comes last because LoadSettings may have replaced the values the ratio is computed
    // from.
    ComputeRatio(settings);
}
