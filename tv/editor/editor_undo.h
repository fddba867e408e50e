// The one level of undo of the editor: the last edit as "Deleted was
// replaced by the Inserted bytes at Start". Typing, Backspace and Del next to
// the last edit extend it, so one undo takes back a whole run of typing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct TEditUndo {
    bool Empty = true;
    std::size_t Start = 0;
    std::size_t Inserted = 0;  // bytes from Start that the edit put there
    std::string Deleted;       // what stood there before
    // An undo's own record takes nothing more in: the next edit is undone
    // by itself.
    bool Sealed = false;

    void Clear() { *this = TEditUndo{}; }
    // Takes in an edit: removed (what stood at pos) replaced by insLen bytes.
    void Record(std::size_t pos, std::string_view removed, std::size_t insLen);
};
