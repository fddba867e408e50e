#include "results/line_sort.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

namespace {

// Bytes of a line in one key; its lowest byte tells how many bytes follow
// the key's start (at most kChunk + 1, "more than the key holds").
constexpr std::size_t kChunk = 7;
// Ranges this short are sorted by comparing the lines themselves.
constexpr std::size_t kSmall = 12;

const unsigned char* Bytes(std::string_view text, TLineSpan line) {
    return reinterpret_cast<const unsigned char*>(text.data()) + line.At;
}

bool KeyLess(const TSortItem& a, const TSortItem& b) { return a.Key < b.Key; }

// How many bytes from `depth` on every line of `items` shares with the
// first, up to the shortest line's end.
std::size_t SharedFrom(std::string_view text, std::span<const TSortItem> items, std::size_t depth) {
    const TLineSpan first = items.front().Line;
    std::size_t shared = first.Length > depth ? first.Length - depth : 0;
    const unsigned char* f = Bytes(text, first) + depth;
    for (const TSortItem& it : items.subspan(1)) {
        if (shared == 0) break;
        const std::size_t n = std::min<std::size_t>(shared, it.Line.Length > depth ? it.Line.Length - depth : 0);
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

// Lines that all share their first `depth` bytes, keys at `depth` set.
void SortFrom(std::string_view text, std::span<TSortItem> items, std::size_t depth,
              std::vector<TLineSpan>& out) {
    std::sort(items.begin(), items.end(), KeyLess);
    for (std::size_t i = 0; i < items.size();) {
        std::size_t j = i + 1;
        while (j < items.size() && items[j].Key == items[i].Key) ++j;
        const std::span<TSortItem> group = items.subspan(i, j - i);
        if (group.size() == 1 || (group[0].Key & 0xff) <= kChunk) {
            // Equal keys of lines that end within them: equal lines.
            out.push_back(group[0].Line);
        } else {
            const std::size_t next = depth + kChunk;
            if (group.size() <= kSmall) {
                SortSmall(text, group, next, out);
            } else {
                // Lines under one settings header share dozens of bytes:
                // step over them at once rather than key by key.
                const std::size_t from = next + SharedFrom(text, group, next);
                for (TSortItem& it : group) it.Key = LineKey(text, it.Line, from);
                SortFrom(text, group, from, out);
            }
        }
        i = j;
    }
}

}  // namespace

std::uint64_t LineKey(std::string_view text, TLineSpan line, std::size_t depth) {
    const std::size_t rest = line.Length > depth ? line.Length - depth : 0;
    const std::size_t n = std::min(rest, kChunk);
    const unsigned char* p = Bytes(text, line) + depth;
    std::uint64_t key = 0;
    if (line.At + depth + 8 <= text.size()) {
        std::memcpy(&key, p, 8);
        if constexpr (std::endian::native == std::endian::little) key = __builtin_bswap64(key);
        key = n == 0 ? 0 : key & (~std::uint64_t{0} << (64 - 8 * n));
    } else {
        for (std::size_t i = 0; i < n; ++i) key |= std::uint64_t{p[i]} << (56 - 8 * i);
    }
    return key | std::min(rest, kChunk + 1);
}

std::vector<TLineSpan> SortDistinct(std::string_view text, std::vector<TSortItem>& items) {
    std::vector<TLineSpan> out;
    out.reserve(items.size());
    if (!items.empty()) SortFrom(text, items, 0, out);
    return out;
}
