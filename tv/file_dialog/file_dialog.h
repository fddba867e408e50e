// TFileDialog: asks for a file name. The name line (with the caller's
// label), the matching files of the current directory in two columns with
// its subdirectories and "..", an info pane, and the buttons the options ask
// for. Enter, the default button or a double click in the list:
// - on a wildcard, the list shows what it matches (in its directory);
// - on a directory, the dialog goes into it;
// - on a file name, the dialog ends with the button's command, unless the
//   directory does not exist ("Invalid drive or directory") or the name
//   cannot be a file's ("Invalid file name").
// Cancel, Esc and the close icon end it with cmCancel. GetFileName gives the
// full path, with the wildcard's extension when the name has none; the ↓
// beside the name line lists the paths chosen before under the same
// history id.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/core/dialog.h"

// clang-format off
inline constexpr std::uint16_t
    fdOKButton = 0x0001, fdOpenButton = 0x0002, fdReplaceButton = 0x0004,
    fdClearButton = 0x0008, fdHelpButton = 0x0010, fdNoLoadDir = 0x0100;
inline constexpr TCommand cmFileOpen = 1001, cmFileReplace = 1002, cmFileClear = 1003, cmFileInit = 1004;
// clang-format on

class TFileInputLine;
class TFileList;
class TFileInfoPane;

class TFileDialog : public TDialog {
public:
    // Longest name line; a longer path is refused as an invalid name.
    static constexpr int kMaxName = 255;

    // wildCard may carry a directory ("../data/*.ar"); without one the
    // dialog starts in the current directory. fdNoLoadDir leaves the list
    // empty until cmFileInit.
    TFileDialog(std::string_view wildCard, std::string_view title, std::string_view inputName,
                std::uint16_t options, std::uint8_t histId);

    // Names on disk are UTF-8, as the system writes them; the dialog shows
    // them in code page 866 where that holds every character (byte for byte
    // otherwise). GetFileName gives the path on disk.
    void GetFileName(std::string& s) const;
    void HandleEvent(TEvent& event) override;
    bool Valid(TCommand command) override;

    // Reads the directory into the list again.
    void ReadDirectory();

    std::string WildCard;   // the name part: "*.ar"
    std::string Directory;  // a full path ending with '/'
    TFileInputLine* FileName = nullptr;
    TFileList* FileList = nullptr;
    TFileInfoPane* Info = nullptr;
    std::uint16_t DialogOptions;
    std::uint8_t HistoryId;

private:
    // Takes a directory (full, ending with '/') and a wildcard, reads it and
    // puts the wildcard into the name line.
    void ChangeTo(std::string dir, std::string wildCard);
    // The name line on disk: a name as the list shows it stands for that
    // entry; anything else was typed, in code page 866, and is UTF-8 there.
    std::string DiskText(const std::string& line) const;
    // The command a double click in the list stands for.
    TCommand ChooseCommand() const;
};
