// The sort of a list's lines against the standard sort and unique of the
// same lines: on result lines in fixed columns, on archive lines sharing
// long beginnings, on bytes at the edges, with its spare room, with none,
// and with room for only part of the lines.
#include "results/line_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The lines joined by LF, or with nothing after the last one, so that a
// key read at a line's end finds the line end, the next line or the text's
// end behind it.
std::string Join(const std::vector<std::string>& lines, bool endAtText) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (!endAtText || i + 1 < lines.size()) text += '\n';
    }
    return text;
}

std::vector<std::string> Sorted(const std::vector<std::string>& lines, std::size_t spare, bool endAtText) {
    const std::string text = Join(lines, endAtText);
    std::vector<TSortItem> items;
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const TLineSpan span{at, line.size()};
        items.push_back({LineKey(text, span, 0), span});
        at += line.size() + 1;
    }
    std::vector<std::string> out;
    for (const TLineSpan s : SortDistinct(text, items, spare)) out.emplace_back(text.substr(s.At, s.Length));
    return out;
}

std::vector<std::string> Model(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());  // char_traits compares unsigned bytes
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

// Lines as the search writes them: a few hundred differences, errors of
// eight decimals, some lines twice.
std::vector<std::string> ResultLines() {
    std::vector<std::string> lines;
    std::mt19937 rng(19190);
    char buf[80];
    for (int i = 0; i < 4000; ++i) {
        const unsigned n1 = 1 + rng() % 399, n3 = 1 + rng() % 399, n2 = 1 + rng() % 399, n4 = 1 + rng() % 399;
        std::snprintf(buf, sizeof buf, "%5u   %10.8f   %3u %3u %3u %3u   %10.8f %6u %5u", unsigned(rng() % 300),
                      double(rng() % 200000) * 1e-8, n1, n3, n2, n4, double(n1 * n3) / double(n2 * n4), n1 + n3,
                      n2 + n4);
        lines.emplace_back(buf);
        if (i % 7 == 0) lines.push_back(lines.back());
    }
    return lines;
}

// Archive lines under a dozen settings headers of 37 bytes, some repeated.
std::vector<std::string> ArchiveLines() {
    std::vector<std::string> lines;
    std::mt19937 rng(77);
    char buf[100];
    for (int i = 0; i < 3000; ++i) {
        const unsigned h = rng() % 12;
        std::snprintf(buf, sizeof buf, "%6.3f %5u %10.5f %3u %3u %3u  %5u   %10.8f   %3u %3u %3u %3u   0", 1 + h / 4.0,
                      1 + h % 3, 7.95775, 9 + h, h * 5 % 60, 0u, unsigned(rng() % 40), double(rng() % 5000) * 1e-8,
                      20 + unsigned(rng() % 9), 30u, 40u, 50u);
        lines.emplace_back(buf);
        if (i % 5 == 0) lines.push_back(lines.back());
    }
    return lines;
}

// Bytes at the edges of the keys: empty lines, lines that begin one
// another across the 7-byte steps, NUL and bytes above 127, long equal
// beginnings that part at the last byte, one line many times.
std::vector<std::string> EdgeLines() {
    std::vector<std::string> lines = {"", "", "a", std::string("a\0", 2), std::string(1, '\0')};
    const std::string word = "abcdefghijklmnopq";
    for (std::size_t n = 0; n <= word.size(); ++n) lines.push_back(word.substr(0, n));
    for (const char c : {'\x00', '\x01', '\x7f', '\x80', '\xfe', '\xff'}) {
        lines.push_back(std::string(254, 'x') + c);
        lines.push_back(std::string(13, c));
        lines.push_back(word.substr(0, 7) + c);
        lines.push_back(word.substr(0, 8) + c);
    }
    for (int i = 0; i < 300; ++i) lines.emplace_back("the same line again");
    return lines;
}

// Any bytes, lines of 0 to 40 of them over a small alphabet, many repeats.
std::vector<std::string> RandomLines() {
    std::vector<std::string> lines;
    std::mt19937 rng(3);
    for (int i = 0; i < 5000; ++i) {
        std::string line(rng() % 41, ' ');
        for (char& c : line) c = "\x00 0\x80\xff"[rng() % 5];
        lines.push_back(line);
    }
    return lines;
}

TEST(LineSort, OrderAndDistinctLinesAsTheStandardSortAndUnique) {
    const struct {
        const char* what;
        std::vector<std::string> lines;
    } sets[] = {
        {"result lines", ResultLines()}, {"archive lines", ArchiveLines()},
        {"edges", EdgeLines()},          {"random", RandomLines()},
        {"one line", {"only"}},          {"none", {}},
    };
    for (const auto& set : sets) {
        const std::vector<std::string> expected = Model(set.lines);
        // All dealt out, all swapped in place, and the first steps in place
        // with the last dealt out.
        for (const std::size_t spare : {kSortSpare, std::size_t{0}, std::size_t{100}})
            for (const bool endAtText : {false, true})
                EXPECT_EQ(Sorted(set.lines, spare, endAtText), expected)
                    << set.what << ", spare " << spare << (endAtText ? ", at the text's end" : "");
    }
}

}  // namespace
