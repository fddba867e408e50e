// What a dictionary file holds that the search takes otherwise than its
// author may think: the line that ends the reading, lines skipped, entries
// out of ascending order, repeated tooth numbers, gears held 0 times.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

struct TDictionaryNote {
    enum class TKind {
        EndsReading,      // the quantity is not a whole number: nothing after is read
        NotAToothNumber,  // skipped: not a whole number, or outside 1..399
        QuantityBelow,    // the tooth number's line holds no quantity: the next token is taken
        OutOfOrder,       // below the entry before it
        Repeated,         // listed before, on line Other
        NotHeld,          // a quantity of 0 or less
    };
    TKind Kind;
    std::int32_t Line = 0;   // 1-based
    std::string Text;        // that line, as the file has it (code page 866)
    std::int32_t Teeth = 0;  // the tooth number
    std::int64_t Value =
        0;  // OutOfOrder: the entry before; Repeated: its line; NotHeld: the quantity
};

constexpr std::size_t kNoteKinds = 6;

// The notes kept, and how many more of each kind (by its enumerator's value)
// were counted but not kept.
struct TDictionaryNotes {
    std::vector<TDictionaryNote> Notes;
    std::array<std::int64_t, kNoteKinds> Unlisted{};
};

// The notes on a dictionary's bytes, read by the rules of the loader, in the
// order of the lines; at most perKind of each kind are kept, so that a file
// of millions of repeated lines costs no more than its reading.
TDictionaryNotes DictionaryNotes(std::string_view bytes,
                                 std::size_t perKind = std::numeric_limits<std::size_t>::max());
