/*
 * Builds the file dialog and decides what the text in its name line means when the dialog is about
 * to close. Directory and WildCard hold the current place; ChangeTo replaces both and rereads the
 * list, while ReadDirectory rereads with them unchanged. Valid either moves the dialog elsewhere
 * and refuses to close, or accepts a file name and records it in the history. Text shown is in
 * code page 866 and paths on disk are not, so the name line passes through DiskText before it is
 * used as a path.
 */
#include "tv/file_dialog/file_dialog.h"

#include <memory>

#include "platform/cp866.h"
#include "platform/path.h"
#include "tv/controls/button.h"
#include "tv/controls/label.h"
#include "tv/controls/message_box.h"
#include "tv/controls/scroll_bar.h"
#include "tv/file_dialog/file_dialog_history.h"
#include "tv/file_dialog/file_dialog_info.h"
#include "tv/file_dialog/file_dialog_input.h"
#include "tv/file_dialog/file_dialog_list.h"

namespace {
constexpr int kWidth = 49, kHeight = 19;
constexpr int kPathMax = 4095;

std::string WithSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// The extension the wildcard names, such as ".ar"; none for "*" or "*.*".
std::string WildCardExt(const std::string& wildCard) {
    std::string d, n, e;
    FSplit(wildCard, d, n, e);
    // A pattern in the extension can't be appended to a name, so "*.a?" gives nothing.
    return HasWildcards(e) ? std::string() : e;
}

// typed: the name as typed; name: with the wildcard's extension added.
bool ValidFileName(std::string_view typed, std::string_view name, std::size_t fullLength) {
    if (name.empty() || name.size() > std::size_t(TFileDialog::kMaxName) ||
        fullLength > std::size_t(kPathMax))
        return false;
    // The blank test looks at the typed name: three spaces under "*.ar" would become "   .ar" and
    // no longer look blank.
    if (typed.find_first_not_of(' ') == std::string_view::npos) return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) return false;
    return true;
}
}  // namespace

TFileDialog::TFileDialog(std::string_view wildCard, std::string_view title,
                         std::string_view inputName, std::uint16_t options, std::uint8_t histId)
    : TDialog(TRect(0, 0, kWidth, kHeight), title), DialogOptions(options), HistoryId(histId) {
    Options |= ofCentered;
    std::string d, n, e;
    FSplit(wildCard, d, n, e);
    WildCard = n + e;
    // push_back, not = "*": g++ 12 sees a false overlap in the assignment.
    if (WildCard.empty()) WildCard.push_back('*');
    Directory = WithSlash(FExpand(d.empty() ? std::string_view(".") : std::string_view(d)));

    // The name line comes first because the history button and the label are given a pointer to
    // it. It also holds the address of WildCard, which lives as long as the dialog.
    FileName = Insert(std::make_unique<TFileInputLine>(TRect(3, 3, 31, 4), kMaxName, &WildCard));
    FileName->Data = WildCard;
    Insert(std::make_unique<THistory>(TRect(31, 3, 34, 4), FileName, histId));
    Insert(std::make_unique<TLabel>(TRect(2, 2, 4 + CStrLen(inputName), 3), inputName, FileName));
    auto* bar = Insert(std::make_unique<TScrollBar>(TRect(3, 14, 34, 15)));
    FileList = Insert(std::make_unique<TFileList>(TRect(3, 6, 34, 14), bar));
    Insert(std::make_unique<TLabel>(TRect(2, 5, 10, 6), "~F~iles", FileList));

    int y = 3;
    const auto button = [&](std::uint16_t flag, std::string_view text, TCommand command,
                            bool isDefault) {
        // A button left out takes no room: y moves on by 3 only after an insertion, so the buttons
        // stand at 3, 6, 9 without gaps.
        if (!(options & flag)) return;
        Insert(std::make_unique<TButton>(TRect(35, y, 46, y + 2), text, command,
                                         isDefault ? bfDefault : bfNormal));
        y += 3;
    };
    button(fdOpenButton, "~O~pen", cmFileOpen, true);
    // OK is the default just when there is no Open button, so two defaults can't meet.
    button(fdOKButton, "O~K~", cmOK, !(options & fdOpenButton));
    button(fdReplaceButton, "~R~eplace", cmFileReplace, false);
    button(fdClearButton, "~C~lear", cmFileClear, false);
    button(0xFFFF, "Cancel", cmCancel, false);
    button(fdHelpButton, "Help", cmHelp, false);

    Info = Insert(std::make_unique<TFileInfoPane>(TRect(1, 16, kWidth - 1, kHeight - 1)));
    // The info pane must exist by now, as ReadDirectory writes its path.
    if (!(options & fdNoLoadDir)) ReadDirectory();
    Info->Path = Directory + WildCard;
    // Set again after the list is filled, so the dialog opens with the wildcard in the line.
    FileName->Data = WildCard;
    FileName->Select();
}

void TFileDialog::ReadDirectory() {
    FileList->ReadDirectory(Directory, WildCard);
    Info->Path = Directory + WildCard;
    Info->DrawView();
}

void TFileDialog::ChangeTo(std::string dir, std::string wildCard) {
    // The arguments are copies, which matters because Valid passes Directory and WildCard
    // themselves.
    Directory = WithSlash(std::move(dir));
    WildCard = std::move(wildCard);
    ReadDirectory();
    // In the name line the wildcard again; with the list focused it shows
    // the list's first entry instead, as Enter there takes that.
    if (FileName->State & sfSelected || !FileList->FocusedEntry()) {
        FileName->Data = cp866::TextOf(WildCard);
        FileName->SelectAll(true);
    }
}

TCommand TFileDialog::ChooseCommand() const {
    return (DialogOptions & fdOpenButton) ? cmFileOpen : cmOK;
}

std::string TFileDialog::DiskText(const std::string& line) const {
    const std::string wild = cp866::TextOf(WildCard);
    const auto standsFor = [&](const TDirEntry& e, std::string& disk) {
        const std::string shown = cp866::TextOf(e.Name);
        if (line == shown)
            disk = e.Name;
        else if (e.Directory && line == shown + '/' + wild)
            disk = e.Name + '/' + WildCard;
        else
            return false;
        return true;
    };
    // Two names that read alike (one in UTF-8, one in code page 866): the
    // focused one is meant.
    std::string disk;
    if (const TDirEntry* e = FileList->FocusedEntry(); e && standsFor(*e, disk)) return disk;
    for (const TDirEntry& e : FileList->Entries())
        if (standsFor(e, disk)) return disk;
    return cp866::ToUtf8(line);
}

void TFileDialog::GetFileName(std::string& s) const {
    // A relative name is resolved against the dialog's directory, not the process's current one.
    s = FExpandFrom(DiskText(FileName->Data), Directory);
    std::string d, n, e;
    FSplit(s, d, n, e);
    // Under "*.ar" the name "notes" becomes "notes.ar", while "notes.txt" stays as typed.
    if (e.empty() && !n.empty() && !HasWildcards(n)) s += WildCardExt(WildCard);
}

void TFileDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
            case cmFileOpen:
            case cmFileReplace:
            case cmFileClear:
                // Outside a modal run there is nothing to end, and the command is left for others.
                if (State & sfModal) {
                    EndModal(event.message.command);
                    ClearEvent(event);
                }
                break;
            case cmFileInit:
                ReadDirectory();
                ClearEvent(event);
                break;
            default: break;
        }
    } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
        ClearEvent(event);
        // A double click is turned into the command of the Open or OK button and queued, so it
        // takes the same path as a press of that button.
        PutEvent(TEvent::Command(ChooseCommand()));
    }
}

bool TFileDialog::Valid(TCommand command) {
    // Cancelling must work whatever stands in the name line, so no check of the name applies.
    if (command == cmValid || command == cmCancel) return TDialog::Valid(command);
    if (!TDialog::Valid(command)) return false;
    const std::string typed = DiskText(FileName->Data);
    if (typed.empty()) {
        // An empty line means starting over: the list is read again and the dialog stays open.
        ChangeTo(Directory, WildCard);
        return false;
    }
    const std::string full = FExpandFrom(typed, Directory);
    std::string dir, name, ext;
    FSplit(full, dir, name, ext);
    const std::string wholeName = name + ext;
    if (HasWildcards(wholeName)) {
        if (!IsDirectory(dir)) {
            MessageBox("Invalid drive or directory", mfError | mfOKButton);
            FileName->Select();
            return false;
        }
        ChangeTo(dir, wholeName);
        return false;
    }
    // Tested before an extension is added: with "*.ar" a directory "src" is entered, not taken for
    // "src.ar".
    if (IsDirectory(full)) {
        ChangeTo(full, WildCard);
        return false;
    }
    if (!IsDirectory(dir)) {
        MessageBox("Invalid drive or directory", mfError | mfOKButton);
        FileName->Select();
        return false;
    }
    std::string chosen;
    // From here the name is checked in the form the caller will get from GetFileName, so an added
    // extension counts toward the length limits.
    GetFileName(chosen);
    std::string cd, cn, ce;
    FSplit(chosen, cd, cn, ce);
    if (!ValidFileName(wholeName, cn + ce, chosen.size())) {
        MessageBox("Invalid file name", mfError | mfOKButton);
        FileName->Select();
        return false;
    }
    // Reached only by an accepted name, so refused names and visited directories don't enter the
    // history.
    HistoryAdd(HistoryId, cp866::TextOf(chosen));
    return true;
}
