// Sorting the lines of one text in unsigned byte order, each distinct line
// once, without comparing long shared beginnings over and over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// One line of a text: where it starts and how many bytes it has.
struct TLineSpan {
    std::uint64_t At : 56;
    std::uint64_t Length : 8;
};

// What the sort works on: a line and a key made of its next few bytes.
struct TSortItem {
    std::uint64_t Key;
    TLineSpan Line;
};

// The key of a line at `depth`: its bytes from there, as many as a key
// holds, and how many follow. Keys compare as the lines' tails do, as far
// as they reach.
std::uint64_t LineKey(std::string_view text, TLineSpan line, std::size_t depth);

// Items the sort may deal out into room of its own (1 MB) rather than swap
// into place: a list of result lines whole, the last steps of a larger one.
inline constexpr std::size_t kSortSpare = std::size_t{1} << 16;

// The lines of `items` (keys at depth 0 already set) in unsigned byte order,
// a shorter line before one it begins, each distinct line once. `items` is
// reordered and its keys overwritten. `spare`: as kSortSpare (a test sorts
// with none, all in place).
std::vector<TLineSpan> SortDistinct(std::string_view text, std::vector<TSortItem>& items,
                                    std::size_t spare = kSortSpare);
