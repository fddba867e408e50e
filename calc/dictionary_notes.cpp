#include "calc/dictionary_notes.h"

#include <array>
#include <optional>

#include "common/number_reading.h"

namespace {

constexpr char kEofMark = 26;

// The loader's reading, with line numbers: tokens between chars <= 32,
// CR LF, LF or CR ending a line, a Ctrl+Z ending the file.
class TLineReader {
public:
    explicit TLineReader(std::string_view bytes) : bytes_(bytes) {}

    bool Eof() const { return pos_ >= bytes_.size() || bytes_[pos_] == kEofMark; }
    std::int32_t Line() const { return line_; }

    struct TToken {
        std::string_view Text;
        std::int32_t Line;
        std::size_t LineStart;
    };
    TToken Token() {
        while (!Eof() && static_cast<unsigned char>(bytes_[pos_]) <= 32) Pass();
        const std::size_t from = pos_;
        const TToken start{{}, line_, lineStart_};
        while (!Eof() && static_cast<unsigned char>(bytes_[pos_]) > 32) ++pos_;
        return {bytes_.substr(from, pos_ - from), start.Line, start.LineStart};
    }
    void SkipLine() {
        while (!Eof() && bytes_[pos_] != '\r' && bytes_[pos_] != '\n') ++pos_;
        if (!Eof()) Pass();
    }
    // The line that begins at `start`, without its end.
    std::string LineAt(std::size_t start) const {
        std::size_t end = start;
        while (end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n' &&
               bytes_[end] != kEofMark)
            ++end;
        return std::string(bytes_.substr(start, end - start));
    }

private:
    // One char; a line end (CR LF counted once) moves to the next line.
    void Pass() {
        const char c = bytes_[pos_++];
        if (c == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
        if (c == '\r' || c == '\n') {
            ++line_;
            lineStart_ = pos_;
        }
    }

    std::string_view bytes_;
    std::size_t pos_ = 0, lineStart_ = 0;
    std::int32_t line_ = 1;
};

}  // namespace

TDictionaryNotes DictionaryNotes(std::string_view bytes, std::size_t perKind) {
    using K = TDictionaryNote::TKind;
    TDictionaryNotes out;
    std::array<std::size_t, kNoteKinds> kept{};
    std::array<std::int32_t, 400> seenOn{};  // the line of each accepted tooth number
    std::int32_t previous = 0;
    TLineReader in(bytes);
    // A note is kept while its kind has room; its line's text is made only then.
    auto note = [&](K kind, const TLineReader::TToken& at, std::int32_t teeth, std::int64_t value) {
        const auto k = static_cast<std::size_t>(kind);
        if (kept[k] == perKind) {
            ++out.Unlisted[k];
            return;
        }
        ++kept[k];
        out.Notes.push_back({kind, at.Line, in.LineAt(at.LineStart), teeth, value});
    };
    while (!in.Eof()) {
        const TLineReader::TToken tooth = in.Token();
        const TLineReader::TToken quantity = in.Token();
        in.SkipLine();
        const auto q =
            quantity.Text.empty() ? std::optional<std::int64_t>(0) : ParseWhole(quantity.Text);
        if (!q) {
            note(K::EndsReading, quantity, 0, 0);
            break;
        }
        if (tooth.Text.empty()) continue;  // blanks at the end
        const auto t = ParseWhole(tooth.Text);
        if (!t || *t < 1 || *t > 399) {
            note(K::NotAToothNumber, tooth, 0, 0);
            continue;
        }
        const auto n = static_cast<std::int32_t>(*t);
        if (!quantity.Text.empty() && quantity.Line != tooth.Line)
            note(K::QuantityBelow, tooth, n, quantity.Line);
        if (seenOn[std::size_t(n)] != 0)
            note(K::Repeated, tooth, n, seenOn[std::size_t(n)]);
        else if (previous != 0 && n < previous)
            note(K::OutOfOrder, tooth, n, previous);
        if (*q <= 0) note(K::NotHeld, tooth, n, *q);
        seenOn[std::size_t(n)] = tooth.Line;
        previous = n;
    }
    return out;
}
