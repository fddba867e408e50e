// TEditBuffer: the bytes of an edited text in a gap buffer, kept exactly as
// they came (code page 866, any line ends). A line ends at each LF; a CR
// just before it belongs to that line end (CR LF); a lone CR is an ordinary
// byte. Edits near one place move the gap a little, so typing anywhere in a
// large text costs next to nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TEditBuffer {
public:
    std::size_t Length() const { return Buf.size() - GapLen; }
    char At(std::size_t i) const { return i < GapStart ? Buf[i] : Buf[i + GapLen]; }
    // Line ends (LF) in the whole text: the number of lines less one.
    std::size_t LineEnds() const { return EndCount; }

    void Assign(std::string_view text);
    std::string Text(std::size_t from, std::size_t to) const;
    std::string Text() const { return Text(0, Length()); }
    // Replaces len bytes at pos by text and returns what was there.
    std::string Replace(std::size_t pos, std::size_t len, std::string_view text);

    // The start of the line holding pos.
    std::size_t LineStart(std::size_t pos) const;
    // Where the line holding pos ends: at its CR LF or LF, or at the end.
    std::size_t LineEnd(std::size_t pos) const;
    // The start of the next line (the end of the text on the last line).
    std::size_t NextLine(std::size_t pos) const;
    // The start of the line before the one holding pos (0 on the first).
    std::size_t PrevLine(std::size_t pos) const;
    // LF bytes in [from, to).
    std::size_t CountEnds(std::size_t from, std::size_t to) const;
    // The next LF at or after pos, or Length().
    std::size_t FindEnd(std::size_t pos) const;

    // Makes [from, end) one run of memory and returns it; for searching.
    std::string_view Tail(std::size_t from);

private:
    void MoveGap(std::size_t pos);
    void Reserve(std::size_t extra);

    std::vector<char> Buf;
    std::size_t GapStart = 0;
    std::size_t GapLen = 0;
    std::size_t EndCount = 0;
};
