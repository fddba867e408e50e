#include "tv/editor/editor_undo.h"

#include <algorithm>

void TEditUndo::Record(std::size_t pos, std::string_view removed, std::size_t insLen) {
    if (removed.empty() && insLen == 0) return;
    const std::size_t end = Start + Inserted;
    if (!Empty && !Sealed && pos == end) {
        // Typing on, or Del of the text after the edit.
        Deleted.append(removed);
        Inserted += insLen;
        return;
    }
    if (!Empty && !Sealed && insLen == 0 && pos + removed.size() == end) {
        // Backspace: first into the inserted bytes, then into the text before.
        const std::size_t own = std::min(removed.size(), Inserted);
        const std::size_t before = removed.size() - own;
        Inserted -= own;
        Deleted.insert(0, removed.substr(0, before));
        Start -= before;
        return;
    }
    Empty = false;
    Sealed = false;
    Start = pos;
    Inserted = insLen;
    Deleted.assign(removed);
}
