/*
 * Stores the text in one vector with a gap of GapLen unused bytes at GapStart. Callers use text
 * offsets; an offset at or past GapStart is shifted by GapLen to reach its byte. An edit moves the
 * gap to its place, lets the removed bytes join it, grows it when the new text does not fit and
 * copies that text into its front. Queries read around the gap and leave it where it is, while
 * Tail moves it.
 */
#include "tv/editor/editor_buffer.h"

#include <algorithm>
#include <cstring>

void TEditBuffer::Assign(std::string_view text) {
    Buf.assign(text.begin(), text.end());
    GapStart = Buf.size();
    GapLen = 0;
    EndCount = std::size_t(std::count(text.begin(), text.end(), '\n'));
}

std::string TEditBuffer::Text(std::size_t from, std::size_t to) const {
    to = std::min(to, Length());
    std::string s;
    if (from >= to) return s;
    s.reserve(to - from);
    if (from < GapStart) s.append(Buf.data() + from, std::min(to, GapStart) - from);
    if (to > GapStart) {
        const std::size_t a = std::max(from, GapStart);
        s.append(Buf.data() + a + GapLen, to - a);
    }
    return s;
}

// Moves just the bytes between the old and the new place. With GapStart 10, GapLen 4 and pos 6,
// bytes 6..9 go to 10..13 and the gap becomes 6..9. The two ranges can overlap, hence memmove.
void TEditBuffer::MoveGap(std::size_t pos) {
    if (pos == GapStart) return;
    char* d = Buf.data();
    if (pos < GapStart)
        std::memmove(d + pos + GapLen, d + pos, GapStart - pos);
    else
        std::memmove(d + GapStart, d + GapStart + GapLen, pos - GapStart);
    GapStart = pos;
}

void TEditBuffer::Reserve(std::size_t extra) {
    if (extra <= GapLen) return;
    const std::size_t len = Length();
    // Growing by at least half the text or 4096 bytes keeps typing from resizing at each key: an
    // empty gap in a text of 100 bytes that needs 1 byte grows by 4096.
    const std::size_t grow = std::max(extra - GapLen, std::max<std::size_t>(len / 2, 4096));
    const std::size_t tail = Buf.size() - GapStart - GapLen;
    Buf.resize(Buf.size() + grow);
    char* d = Buf.data();
    std::memmove(d + Buf.size() - tail, d + GapStart + GapLen, tail);
    GapLen += grow;
}

// Positions past the end are clamped, so such a call appends. The text must not point into this
// buffer, since moving or growing the gap shifts the bytes under it.
std::string TEditBuffer::Replace(std::size_t pos, std::size_t len, std::string_view text) {
    pos = std::min(pos, Length());
    len = std::min(len, Length() - pos);
    std::string old = Text(pos, pos + len);
    MoveGap(pos);
    GapLen += len;  // the removed bytes join the gap
    Reserve(text.size());
    if (!text.empty()) std::memcpy(Buf.data() + GapStart, text.data(), text.size());
    GapStart += text.size();
    GapLen -= text.size();
    EndCount = EndCount - std::size_t(std::count(old.begin(), old.end(), '\n')) +
               std::size_t(std::count(text.begin(), text.end(), '\n'));
    return old;
}

std::size_t TEditBuffer::FindEnd(std::size_t pos) const {
    const std::size_t len = Length();
    if (pos < GapStart) {
        const void* p = std::memchr(Buf.data() + pos, '\n', GapStart - pos);
        if (p) return std::size_t(static_cast<const char*>(p) - Buf.data());
        pos = GapStart;
    }
    if (pos >= len) return len;
    // Biased by the gap, so that base plus a text offset is the byte and the subtraction below
    // gives a text offset again.
    const char* base = Buf.data() + GapLen;
    const void* p = std::memchr(base + pos, '\n', len - pos);
    return p ? std::size_t(static_cast<const char*>(p) - base) : len;
}

std::size_t TEditBuffer::LineStart(std::size_t pos) const {
    pos = std::min(pos, Length());
    while (pos > 0 && At(pos - 1) != '\n') --pos;
    return pos;
}

std::size_t TEditBuffer::LineEnd(std::size_t pos) const {
    const std::size_t e = FindEnd(pos);
    // In "a\r\nb" the line end is 1 when asked from 0, but 2 when asked from 2: the result never
    // falls before pos. A CR that ends the text stays part of the line.
    if (e < Length() && e > pos && At(e - 1) == '\r') return e - 1;
    return e;
}

std::size_t TEditBuffer::NextLine(std::size_t pos) const {
    const std::size_t e = FindEnd(pos);
    return e < Length() ? e + 1 : e;
}

std::size_t TEditBuffer::PrevLine(std::size_t pos) const {
    const std::size_t s = LineStart(pos);
    // s - 1 is the LF that ends the line before, and it counts as part of that line.
    return s == 0 ? 0 : LineStart(s - 1);
}

std::size_t TEditBuffer::CountEnds(std::size_t from, std::size_t to) const {
    to = std::min(to, Length());
    if (from >= to) return 0;
    std::size_t n = 0;
    const char* d = Buf.data();
    if (from < GapStart) {
        const std::size_t e = std::min(to, GapStart);
        n += std::size_t(std::count(d + from, d + e, '\n'));
    }
    if (to > GapStart) {
        const std::size_t a = std::max(from, GapStart);
        n += std::size_t(std::count(d + a + GapLen, d + to + GapLen, '\n'));
    }
    return n;
}

// The view holds until the next call that moves the gap or changes the text.
std::string_view TEditBuffer::Tail(std::size_t from) {
    from = std::min(from, Length());
    MoveGap(from);
    return std::string_view(Buf.data() + GapStart + GapLen, Length() - from);
}
