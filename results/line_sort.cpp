#include "results/line_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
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
void SortSmall(std::string_view text, std::span<TSortItem> items, std::size_t depth,
               std::vector<TLineSpan>& out) {
    auto tail = [&](const TSortItem& it) {
        const std::string_view line(text.data() + it.Line.At, it.Line.Length);
        return line.substr(std::min<std::size_t>(depth, line.size()));
    };
    std::sort(items.begin(), items.end(),
              [&](const TSortItem& a, const TSortItem& b) { return tail(a) < tail(b); });
    for (std::size_t i = 0; i < items.size(); ++i)
        if (i == 0 || tail(items[i - 1]) != tail(items[i])) out.push_back(items[i].Line);
}

void SortFrom(std::string_view text, std::span<TSortItem> items, std::size_t depth,
              std::vector<TLineSpan>& out);

// Lines with equal keys at `depth`: one line when they end within the key
// (equal lines), else sorted on from the key's end.
void SortEqualKeys(std::string_view text, std::span<TSortItem> group, std::size_t depth,
                   std::vector<TLineSpan>& out) {
    if (group.size() == 1 || (group[0].Key & 0xff) <= kChunk) {
        out.push_back(group[0].Line);
        return;
    }
    const std::size_t next = depth + kChunk;
    if (group.size() <= kSmall) {
        SortSmall(text, group, next, out);
        return;
    }
    // Lines under one settings header share dozens of bytes: step over
    // them at once rather than key by key.
    const std::size_t from = next + SharedFrom(text, group, next);
    for (std::size_t k = 0; k < group.size(); ++k) {
        if (k + kAhead < group.size())
            __builtin_prefetch(text.data() + group[k + kAhead].Line.At + from);
        group[k].Key = LineKey(text, group[k].Line, from);
    }
    SortFrom(text, group, from, out);
}

// Keys equal in their bytes above `byte` (0 the highest): sorted in place
// on that byte, bucket by bucket, then on the bytes below.
void RadixOnKey(std::string_view text, std::span<TSortItem> items, int byte, std::size_t depth,
                std::vector<TLineSpan>& out) {
    if (items.size() <= kFewKeys) {
        std::sort(items.begin(), items.end(),
                  [](const TSortItem& a, const TSortItem& b) { return a.Key < b.Key; });
        for (std::size_t i = 0; i < items.size();) {
            std::size_t j = i + 1;
            while (j < items.size() && items[j].Key == items[i].Key) ++j;
            SortEqualKeys(text, items.subspan(i, j - i), depth, out);
            i = j;
        }
        return;
    }
    const int shift = 56 - 8 * byte;
    auto digit = [shift](const TSortItem& it) { return std::size_t(it.Key >> shift) & 0xff; };
    std::array<std::size_t, 256> count{};
    for (const TSortItem& it : items) ++count[digit(it)];
    const auto next = [&](std::span<TSortItem> bucket) {
        if (byte == 7)
            SortEqualKeys(text, bucket, depth, out);
        else
            RadixOnKey(text, bucket, byte + 1, depth, out);
    };
    if (count[digit(items[0])] == items.size()) {  // one byte for all: nothing to move
        next(items);
        return;
    }
    // Each item swapped straight into its bucket (American flag sort).
    std::array<std::size_t, 256> head{}, tail{};
    std::size_t at = 0;
    for (std::size_t d = 0; d < 256; ++d) {
        head[d] = at;
        at += count[d];
        tail[d] = at;
    }
    for (std::size_t d = 0; d < 256; ++d) {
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
    at = 0;
    for (std::size_t d = 0; d < 256; ++d) {
        if (count[d] > 0) next(items.subspan(at, count[d]));
        at += count[d];
    }
}

void SortFrom(std::string_view text, std::span<TSortItem> items, std::size_t depth,
              std::vector<TLineSpan>& out) {
    RadixOnKey(text, items, 0, depth, out);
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

std::vector<TLineSpan> SortDistinct(std::string_view text, std::vector<TSortItem>& items) {
    std::vector<TLineSpan> out;
    out.reserve(items.size());
    if (!items.empty()) SortFrom(text, items, 0, out);
    return out;
}
