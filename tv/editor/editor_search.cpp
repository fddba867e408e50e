/*
 * Searches the editor's text by bytes, folding case through UpCase866 unless exact case is asked
 * for. FindText looks for candidates with std::search and, for whole words, tests the neighbours
 * of each with IsWordChar before accepting it.
 */
#include "tv/editor/editor_search.h"

#include <algorithm>
#include <functional>

#include "tv/editor/editor_buffer.h"

bool IsWordChar(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           (c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xF7);
}

char UpCase866(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') return char(c - 32);
    if (c >= 0xA0 && c <= 0xAF) return char(c - 0x20);  // а..п
    if (c >= 0xE0 && c <= 0xEF) return char(c - 0x50);  // р..я
    // Here the pairs are neighbours, capital on the even code: 0xF1 becomes 0xF0.
    if (c >= 0xF0 && c <= 0xF7) return char(c & 0xFE);  // ё, є, ї, ў
    return ch;
}

std::size_t FindText(TEditBuffer& buffer, std::size_t from, std::string_view what,
                     std::uint16_t options) {
    if (what.empty() || from >= buffer.Length()) return kNotFound;
    const std::string_view text = buffer.Tail(from);
    const bool exact = options & efCaseSensitive;
    auto same = [exact](char a, char b) { return exact ? a == b : UpCase866(a) == UpCase866(b); };
    auto it = text.begin();
    while (true) {
        it = std::search(it, text.end(), what.begin(), what.end(), same);
        if (it == text.end()) return kNotFound;
        const std::size_t at = from + std::size_t(it - text.begin());
        if (!(options & efWholeWordsOnly)) return at;
        const std::size_t end = at + what.size();
        // The byte before the match is checked even if it lies before from, so a search starting
        // inside a word doesn't take its tail for a whole word.
        const bool left = at == 0 || !IsWordChar(buffer.At(at - 1));
        const bool right = end >= buffer.Length() || !IsWordChar(buffer.At(end));
        if (left && right) return at;
        // One byte on, not a whole match, since matches can overlap: "a a" in "xa a a" fails at 1
        // but stands as whole words at 3.
        ++it;
    }
}
