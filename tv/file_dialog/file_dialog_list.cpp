/*
 * Turns a directory listing into ordered rows and broadcasts to the owner which one is focused or
 * chosen. ReadDirectory fills List through Arrange, resets the focus and the typed letters, then
 * sets the range. The messages carry this list, and receivers ask it for FocusedEntry; that
 * pointer leads into List and is good only until the next ReadDirectory.
 */
#include "tv/file_dialog/file_dialog_list.h"

#include <algorithm>

#include "platform/cp866.h"
#include "tv/core/group.h"

namespace {
// Unix hides names that begin with a dot, unless the wildcard asks for them.
bool Hidden(std::string_view name, std::string_view wildCard) {
    // The wildcard "*" hides ".profile" and ".*" shows it; directories go through the same test.
    return !name.empty() && name.front() == '.' && (wildCard.empty() || wildCard.front() != '.');
}
}  // namespace

TFileList::TFileList(const TRect& bounds, TScrollBar* scrollBar)
    : TListViewer(bounds, 2, nullptr, scrollBar) {
    SetRange(0);
}

std::vector<TDirEntry> TFileList::Arrange(std::vector<TDirEntry> listing, std::string_view wildCard,
                                          bool top) {
    std::vector<TDirEntry> files, dirs;
    for (TDirEntry& e : listing) {
        if (Hidden(e.Name, wildCard)) continue;
        // Directories skip the wildcard, so "src" can still be entered under "*.c".
        if (e.Directory)
            dirs.push_back(std::move(e));
        else if (MatchWildcard(wildCard, e.Name))
            files.push_back(std::move(e));
    }
    // Compares bytes, so "Zeta" comes before "alpha".
    const auto byName = [](const TDirEntry& a, const TDirEntry& b) {
        return std::string_view(a.Name) < std::string_view(b.Name);
    };
    std::sort(files.begin(), files.end(), byName);
    std::sort(dirs.begin(), dirs.end(), byName);
    files.insert(files.end(), std::make_move_iterator(dirs.begin()),
                 std::make_move_iterator(dirs.end()));
    // Added after sorting, which keeps ".." in the last place.
    if (!top) files.push_back(TDirEntry{"..", true, 0, 0});
    return files;
}

bool TFileList::ReadDirectory(const std::string& dir, std::string_view wildCard) {
    std::vector<TDirEntry> listing;
    const bool ok = ::ReadDirectory(dir, listing);
    List = Arrange(std::move(listing), wildCard, dir == "/");
    Typed.clear();
    // Reset before the range changes, so that neither points past the end of a shorter list.
    Focused = TopItem = 0;
    SetRange(int(List.size()));
    if (Range == 0) FocusItem(0);  // tells the dialog that nothing is focused
    DrawView();
    return ok;
}

std::string TFileList::GetText(int item, int maxLen) {
    if (item < 0 || std::size_t(item) >= List.size() || maxLen <= 0) return {};
    const TDirEntry& e = List[std::size_t(item)];
    std::string s = cp866::TextOf(e.Name);
    if (e.Directory && s != "..") s += '/';
    if (int(s.size()) > maxLen) s.resize(std::size_t(maxLen));
    return s;
}

const TDirEntry* TFileList::FocusedEntry() const {
    return Focused >= 0 && std::size_t(Focused) < List.size() ? &List[std::size_t(Focused)]
                                                              : nullptr;
}

void TFileList::FocusItem(int item) {
    // The base moves the focus first; receivers of the message then read the new entry.
    TListViewer::FocusItem(item);
    Message(Owner, evBroadcast, cmFileFocused, this);
}

void TFileList::SelectItem(int) { Message(Owner, evBroadcast, cmFileDoubleClicked, this); }

void TFileList::HandleEvent(TEvent& event) {
    if (event.what == evKeyDown && (State & sfSelected)) {
        const std::uint8_t ch = event.keyDown.charCode();
        // Keys with Ctrl or Alt are not letters here and stay available as shortcuts.
        const bool plain = !(event.keyDown.controlKeyState & (kbCtrlShift | kbAltShift));
        if (plain && ch > ' ' && ch != 0x7F) {
            // Type-ahead: the letters would otherwise reach the buttons' hot keys.
            const std::string wanted = Typed + char(ch);
            // With "main.c" and "make.c", typing "ma" stops at the first and "k" moves to the
            // second. A further "z" matches nothing, so Typed stays "mak", yet the key is still
            // used up. Upper and lower case differ.
            for (std::size_t i = 0; i < List.size(); ++i) {
                if (cp866::TextOf(List[i].Name).starts_with(wanted)) {
                    Typed = wanted;
                    FocusItemNum(int(i));
                    DrawView();
                    break;
                }
            }
            ClearEvent(event);
            return;
        }
        if (event.keyDown.keyCode == kbBack && !Typed.empty()) {
            // Shortens the prefix without moving the focus.
            Typed.pop_back();
            ClearEvent(event);
            return;
        }
        // Other keys, Space among them, end the prefix as a click does, and the next letter starts
        // a new search.
        Typed.clear();
    } else if (event.what == evMouseDown) {
        Typed.clear();
    }
    TListViewer::HandleEvent(event);
}
