/*
 * Turns an editor's question into a dialog or message box and hands back the command that closed
 * it. StdEditorDialog picks the box by the kind of question; the find, replace and save-as dialogs
 * run through helpers that copy the answers into the caller's record unless the user cancels. The
 * Make functions build the find and replace dialogs and give out pointers to their input fields,
 * which the dialog owns, so they may be used just while it lives.
 */
#include "tv/editor/editor_dialogs.h"

#include <string>

#include "platform/cp866.h"
#include "tv/controls/button.h"
#include "tv/controls/label.h"
#include "tv/controls/message_box.h"
#include "tv/core/program.h"
#include "tv/file_dialog/file_dialog.h"

namespace {
constexpr int kMaxFind = 80;
constexpr std::uint8_t kSaveAsHistory = 101;

// The reason goes on a line of its own after the CR, with the same \x03 in front as the message.
// Without a reason the text stays as it is, with no empty brackets.
std::string WithReason(std::string text, const std::string& reason) {
    if (!reason.empty()) text += "\r\x03(" + reason + ")";
    return text;
}

TCommand RunFind(bool replace, TEditorDialogInfo& info) {
    TFindDialogFields f;
    std::unique_ptr<TDialog> d = replace ? MakeReplaceDialog(f) : MakeFindDialog(f);
    if (Application) d = Application->ValidView(std::move(d));
    // This test must come before the fields are touched: when ValidView gives back no dialog, the
    // pointers in f have nothing to point to.
    if (!d || !Desktop) return cmCancel;
    f.Find->Data = info.Find;
    f.Find->SelectAll(true);
    // MakeFindDialog leaves Replace null, so the same code serves both dialogs.
    if (f.Replace) f.Replace->Data = info.Replace;
    // One bit for each check box the dialog has: four for replace, two for find.
    const std::uint16_t bits = replace ? 0x000F : 0x0003;
    f.Options->Value = std::uint16_t(info.Options & bits);
    const TCommand c = Desktop->ExecView(d.get());
    if (c == cmCancel) return c;
    info.Find = f.Find->Data;
    if (f.Replace) info.Replace = f.Replace->Data;
    // Options without a box in this dialog keep their value. With Options 0x000D, a find that ends
    // with just the second box set gives 0x000C | 0x0002 = 0x000E, so the two replace options
    // survive.
    info.Options = std::uint16_t((info.Options & ~bits) | (f.Options->Value & bits));
    return c;
}

TCommand RunSaveAs(TEditorDialogInfo& info) {
    auto d =
        std::make_unique<TFileDialog>("*.*", "Save file as", "~N~ame", fdOKButton, kSaveAsHistory);
    std::unique_ptr<TFileDialog> dialog =
        Application ? Application->ValidView(std::move(d)) : std::move(d);
    if (!dialog || !Desktop) return cmCancel;
    const TCommand c = Desktop->ExecView(dialog.get());
    // On cancel the caller's name is left untouched.
    if (c != cmCancel) dialog->GetFileName(info.FileName);
    return c;
}
}  // namespace

std::unique_ptr<TDialog> MakeFindDialog(TFindDialogFields& fields) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 38, 12), "Find");
    d->Options |= ofCentered;
    // The input line goes in before its label, because the label needs the pointer to the view it
    // belongs to.
    fields.Find = d->Insert(std::make_unique<TInputLine>(TRect(3, 3, 35, 4), kMaxFind));
    d->Insert(std::make_unique<TLabel>(TRect(2, 2, 15, 3), "~T~ext to find", fields.Find));
    // The order of the boxes fixes their bits in Value, which RunFind copies straight to and from
    // the options: the first is 0x0001, the second 0x0002. A new box also needs another row in the
    // rectangle.
    fields.Options = d->Insert(std::make_unique<TCheckBoxes>(
        TRect(3, 5, 35, 7), std::vector<std::string>{"~C~ase sensitive", "~W~hole words only"}));
    d->Insert(std::make_unique<TButton>(TRect(14, 9, 24, 11), "O~K~", cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(26, 9, 36, 11), "Cancel", cmCancel, bfNormal));
    d->SelectNext(false);
    return d;
}

std::unique_ptr<TDialog> MakeReplaceDialog(TFindDialogFields& fields) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 16), "Replace");
    d->Options |= ofCentered;
    fields.Find = d->Insert(std::make_unique<TInputLine>(TRect(3, 3, 37, 4), kMaxFind));
    d->Insert(std::make_unique<TLabel>(TRect(2, 2, 15, 3), "~T~ext to find", fields.Find));
    fields.Replace = d->Insert(std::make_unique<TInputLine>(TRect(3, 6, 37, 7), kMaxFind));
    d->Insert(std::make_unique<TLabel>(TRect(2, 5, 12, 6), "~N~ew text", fields.Replace));
    // The first two boxes match those of the find dialog, so both dialogs share these bits; prompt
    // and replace all follow as 0x0004 and 0x0008.
    fields.Options = d->Insert(std::make_unique<TCheckBoxes>(
        TRect(3, 8, 37, 12), std::vector<std::string>{"~C~ase sensitive", "~W~hole words only",
                                                      "~P~rompt on replace", "~R~eplace all"}));
    d->Insert(std::make_unique<TButton>(TRect(17, 13, 27, 15), "O~K~", cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(28, 13, 38, 15), "Cancel", cmCancel, bfNormal));
    d->SelectNext(false);
    return d;
}

// The result is in the desktop's own coordinates, while where and desk are on the screen. For a
// desktop of 80 by 23 whose top is screen row 1, the box is first (20, 1, 60, 8), on screen rows 2
// to 8. Text found on row 9 or above moves it down by 23 - 8 - 1 = 14 to (20, 15, 60, 22), and
// text on row 10 leaves it at the top. A small desktop shrinks the box to its own size.
TRect ReplacePromptBounds(TPoint where, const TRect& desk) {
    const int w = std::min(40, desk.Width()), h = std::min(7, desk.Height());
    TRect r(0, 1, w, 1 + h);
    r.Move((desk.Width() - w) / 2, 0);
    // The box on the screen: rows desk.a.y + 1 .. + h; the found text must
    // stay visible, with a row between.
    if (where.y <= desk.a.y + r.b.y) r.Move(0, desk.Height() - r.b.y - 1);
    return r;
}

TCommand StdEditorDialog(int dialog, TEditorDialogInfo& info) {
    const std::uint16_t yesNoCancel = mfInformation | mfYesNoCancel;
    // The name on disk may be UTF-8; the boxes show code page 866.
    const std::string shown = cp866::TextOf(info.FileName);
    switch (dialog) {
        case edOutOfMemory:
            return MessageBox("\x03Not enough memory for this operation.", mfError | mfOKButton);
        case edReadError:
            // The literal is split because a hex escape takes in every hex digit that follows, and
            // the E of Error is one.
            return MessageBox(WithReason("\x03"
                                         "Error reading file " +
                                             shown + ".",
                                         info.Reason),
                              mfError | mfOKButton);
        case edWriteError:
            return MessageBox(WithReason("\x03"
                                         "Error writing file " +
                                             shown + ".",
                                         info.Reason),
                              mfError | mfOKButton);
        case edCreateError:
            return MessageBox(WithReason("\x03"
                                         "Error creating file " +
                                             shown + ".",
                                         info.Reason),
                              mfError | mfOKButton);
        // Three answers are needed: No drops the changes, while Cancel keeps the editor open.
        case edSaveModify:
            return MessageBox("\x03" + shown + " has been modified. Save?", yesNoCancel);
        case edSaveUntitled: return MessageBox("\x03Save untitled file?", yesNoCancel);
        case edChangedOnDisk:
            return MessageBox("\x03" + shown + " has been changed on disk. Overwrite?",
                              mfConfirmation | mfYesButton | mfNoButton);
        // The save-as dialog works on the record itself, not on the converted name, which is for
        // showing only.
        case edSaveAs: return RunSaveAs(info);
        case edFind: return RunFind(false, info);
        case edReplace: return RunFind(true, info);
        case edSearchFailed:
            return MessageBox("\x03Search string not found.", mfError | mfOKButton);
        case edReplacePrompt: {
            if (!Desktop) return cmCancel;
            // The found text is given as a screen cell, so the desktop's corners are turned into
            // screen coordinates before the two are compared.
            const TRect desk(Desktop->MakeGlobal({0, 0}), Desktop->MakeGlobal(Desktop->Size));
            return MessageBoxRect(ReplacePromptBounds(info.Where, desk),
                                  "\x03Replace this occurence?", yesNoCancel);
        }
        default: return cmCancel;
    }
}
