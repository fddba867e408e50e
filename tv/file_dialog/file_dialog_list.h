// The file dialog's list: the files of one directory that match the
// wildcard, sorted, in columns, then the subdirectories and "..". Moving the
// focus tells the dialog (cmFileFocused, from the list: its FocusedEntry, or
// nullptr when the list is empty); a double click or Space chooses
// (cmFileDoubleClicked).
// Typed letters go to the first name that begins with what was typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/path.h"
#include "tv/controls/list_viewer.h"

inline constexpr TCommand cmFileFocused = 1005, cmFileDoubleClicked = 1006;

class TFileList : public TListViewer {
public:
    TFileList(const TRect& bounds, TScrollBar* scrollBar);

    // Reads `dir` (a full path ending with '/'); false when it cannot be read
    // (the list then holds only "..").
    bool ReadDirectory(const std::string& dir, std::string_view wildCard);
    // The entries as built from a listing: the matching files, the
    // subdirectories, and ".." unless dir is the top.
    static std::vector<TDirEntry> Arrange(std::vector<TDirEntry> listing, std::string_view wildCard,
                                          bool top);

    std::string GetText(int item, int maxLen) override;
    void FocusItem(int item) override;
    void SelectItem(int item) override;
    void HandleEvent(TEvent& event) override;

    const std::vector<TDirEntry>& Entries() const { return List; }
    const TDirEntry* FocusedEntry() const;

private:
    std::vector<TDirEntry> List;
    std::string Typed;  // the letters typed since the focus last moved otherwise
};
