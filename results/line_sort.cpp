#include "results/line_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <span>

namespace {

// Bytes of a line in one key; its lowest byte tells how many bytes follow
// the key's start (at most kChunk + 1, "more than the key holds").
constexpr std::size_t kChunk = 7;
// Ranges this short are sorted by comparing the lines themselves; beyond a
// pair, comparisons reach into scattered lines more often than fresh keys do.
constexpr std::size_t kSmall = 2;
// Ranges this short are sorted on their whole keys: a pass of 256 buckets
// costs more than it saves.
constexpr std::size_t kFewKeys = 64;
// How far ahead the lines' bytes are fetched while the keys are reloaded:
// the lines lie scattered over the text by then.
constexpr std::size_t kAhead = 16;

const unsigned char* Bytes(std::string_view text, TLineSpan line) {
    return reinterpret_cast<const unsigned char*>(text.data()) + line.At;
}

// What one sort works on besides its items.
struct TSortRun {
    std::string_view Text;
    // Room to deal a range out into; a range larger than it is sorted in
    // place.
    std::span<TSortItem> Spare;
    std::vector<TLineSpan>& Out;
};

// How many bytes from `depth` on every line of `items` shares with the
// first, up to the shortest line's end.
std::size_t SharedFrom(std::string_view text, std::span<const TSortItem> items, std::size_t depth) {
    const TLineSpan first = items.front().Line;
    std::size_t shared = first.Length > depth ? first.Length - depth : 0;
    const unsigned char* f = Bytes(text, first) + depth;
    for (std::size_t k = 1; k < items.size(); ++k) {
        if (shared == 0) break;
        const TSortItem& it = items[k];
        if (k + kAhead < items.size())
            __builtin_prefetch(text.data() + items[k + kAhead].Line.At + depth);
        const std::size_t n =
            std::min<std::size_t>(shared, it.Line.Length > depth ? it.Line.Length - depth : 0);
        const unsigned char* p = Bytes(text, it.Line) + depth;
        std::size_t i = 0;
        while (i < n && p[i] == f[i]) ++i;
        shared = i;
    }
    return shared;
}

// Lines that all share their first `depth` bytes.
void SortSmall(const TSortRun& run, std::span<TSortItem> items, std::size_t depth) {
    auto tail = [&](const TSortItem& it) {
        const std::string_view line(run.Text.data() + it.Line.At, it.Line.Length);
        return line.substr(std::min<std::size_t>(depth, line.size()));
    };
    std::sort(items.begin(), items.end(),
              [&](const TSortItem& a, const TSortItem& b) { return tail(a) < tail(b); });
    for (std::size_t i = 0; i < items.size(); ++i)
        if (i == 0 || tail(items[i - 1]) != tail(items[i])) run.Out.push_back(items[i].Line);
}

void SortFrom(const TSortRun& run, std::span<TSortItem> items, std::size_t depth);

// Lines with equal keys at `depth`: one line when they end within the key
// (equal lines), else sorted on from the key's end.
void SortEqualKeys(const TSortRun& run, std::span<TSortItem> group, std::size_t depth) {
    if (group.size() == 1 || (group[0].Key & 0xff) <= kChunk) {
        run.Out.push_back(group[0].Line);
        return;
    }
    const std::size_t next = depth + kChunk;
    if (group.size() <= kSmall) {
        SortSmall(run, group, next);
        return;
    }
    // Lines under one settings header share dozens of bytes: step over
    // them at once rather than key by key.
    const std::size_t from = next + SharedFrom(run.Text, group, next);
    for (std::size_t k = 0; k < group.size(); ++k) {
        if (k + kAhead < group.size())
            __builtin_prefetch(run.Text.data() + group[k + kAhead].Line.At + from);
        group[k].Key = LineKey(run.Text, group[k].Line, from);
    }
    SortFrom(run, group, from);
}

// Items in order of their keys, each run of equal keys sorted on.
void SortOnWholeKeys(const TSortRun& run, std::span<TSortItem> items, std::size_t depth) {
    std::sort(items.begin(), items.end(),
              [](const TSortItem& a, const TSortItem& b) { return a.Key < b.Key; });
    for (std::size_t i = 0; i < items.size();) {
        std::size_t j = i + 1;
        while (j < items.size() && items[j].Key == items[i].Key) ++j;
        SortEqualKeys(run, items.subspan(i, j - i), depth);
        i = j;
    }
}

// Sorted in place on the keys' first byte that differs among them (the
// bytes that all share are stepped over in one look), bucket by bucket,
// then on the bytes below.
void SortFrom(const TSortRun& run, std::span<TSortItem> items, std::size_t depth) {
    if (items.size() <= kFewKeys) {
        SortOnWholeKeys(run, items, depth);
        return;
    }
    const std::uint64_t first = items[0].Key;
    std::uint64_t differ = 0;
    for (const TSortItem& it : items) differ |= it.Key ^ first;
    if (differ == 0) {
        SortEqualKeys(run, items, depth);
        return;
    }
    const int shift = 56 - (std::countl_zero(differ) & ~7);
    auto digit = [shift](const TSortItem& it) { return std::size_t(it.Key >> shift) & 0xff; };
    std::array<std::size_t, 256> count{};
    std::size_t low = 255, high = 0;
    for (const TSortItem& it : items) {
        const std::size_t d = digit(it);
        ++count[d];
        low = std::min(low, d);
        high = std::max(high, d);
    }
    // Only the buckets between the lowest and the highest byte are
    // visited: lines of digits and blanks use a few dozen of the 256.
    std::array<std::size_t, 256> head, tail;
    std::size_t at = 0;
    for (std::size_t d = low; d <= high; ++d) {
        head[d] = at;
        at += count[d];
        tail[d] = at;
    }
    if (items.size() <= run.Spare.size()) {
        // Dealt out into the spare room and copied back: each item read and
        // written once, where swapping it into place waits on every step.
        for (const TSortItem& it : items) run.Spare[head[digit(it)]++] = it;
        std::copy_n(run.Spare.begin(), items.size(), items.begin());
    } else {
        // Each item swapped straight into its bucket (American flag sort).
        for (std::size_t d = low; d <= high; ++d) {
            while (head[d] < tail[d]) {
                TSortItem it = items[head[d]];
                std::size_t k = digit(it);
                while (k != d) {
                    std::swap(it, items[head[k]++]);
                    k = digit(it);
                }
                items[head[d]++] = it;
            }
        }
    }
    at = 0;
    for (std::size_t d = low; d <= high; ++d) {
        if (count[d] == 0) continue;
        SortFrom(run, items.subspan(at, count[d]), depth);
        at += count[d];
    }
}

}  // namespace

std::uint64_t LineKey(std::string_view text, TLineSpan line, std::size_t depth) {
    const std::size_t rest = line.Length > depth ? line.Length - depth : 0;
    const std::size_t n = std::min(rest, kChunk);
    std::uint64_t key = 0;
    if (n > 0) {
        const unsigned char* p = Bytes(text, line) + depth;
        if (line.At + depth + 8 <= text.size()) {  // one load, the bytes past the line masked off
            std::memcpy(&key, p, 8);
            if constexpr (std::endian::native == std::endian::little) key = __builtin_bswap64(key);
            key &= ~std::uint64_t{0} << (64 - 8 * n);
        } else {
            for (std::size_t i = 0; i < n; ++i) key |= std::uint64_t{p[i]} << (56 - 8 * i);
        }
    }
    return key | std::min(rest, kChunk + 1);
}

std::vector<TLineSpan> SortDistinct(std::string_view text, std::vector<TSortItem>& items,
                                    std::size_t spare) {
    std::vector<TLineSpan> out;
    out.reserve(items.size());
    const std::size_t roomSize = std::min(spare, items.size());
    const auto room = std::make_unique_for_overwrite<TSortItem[]>(roomSize);
    if (!items.empty()) SortFrom(TSortRun{text, {room.get(), roomSize}, out}, items, 0);
    return out;
}
