/*
 * Turns the raw bytes a terminal sends into key and mouse events and mode reports. Feed appends
 * bytes to Pending, and Settle decodes from its front through DecodeOne and the escape, sequence
 * and UTF-8 decoders, which report the bytes they used, 0 meaning that more are needed. What stays
 * in Pending may be the start of something longer, so the caller has to call Tick, or Feed with no
 * bytes, once Deadline has passed to have it settled. Results queue in Events and ModeReports
 * until Next and NextModeReport take them.
 */
#include "platform/key_decoder.h"

#include <algorithm>
#include <vector>

#include "platform/cp866.h"
#include "platform/escape_sequences.h"
#include "platform/key_codes.h"
#include "platform/keyboard_layout.h"

namespace {

constexpr unsigned char kEsc = 0x1B;

// Scan code of the PC key that carries a printable ASCII character.
// Kept as laid out by hand: one row per key of the keyboard.
// clang-format off
constexpr std::uint8_t ScanOfAscii(unsigned char c) {
    // Letters and digits are found here, so the switch needs just the blank and the signs. Two
    // signs on one case share a key, the second typed with Shift.
    if (const std::uint8_t s = ScanCodeOf(char(c))) return s;
    switch (c) {
        case ' ': return 0x39;
        case '!': return 0x02;
        case '@': return 0x03;
        case '#': return 0x04;
        case '$': return 0x05;
        case '%': return 0x06;
        case '^': return 0x07;
        case '&': return 0x08;
        case '*': return 0x09;
        case '(': return 0x0A;
        case ')': return 0x0B;
        case '-': case '_': return 0x0C;
        case '=': case '+': return 0x0D;
        case '[': case '{': return 0x1A;
        case ']': case '}': return 0x1B;
        case ';': case ':': return 0x27;
        case '\'': case '"': return 0x28;
        case '`': case '~': return 0x29;
        case '\\': case '|': return 0x2B;
        case ',': case '<': return 0x33;
        case '.': case '>': return 0x34;
        case '/': case '?': return 0x35;
        default: return 0;
    }
}
// clang-format on

constexpr std::uint16_t ShiftStateOf(std::uint8_t mods) {
    std::uint16_t s = 0;
    if (mods & keyseq::kModShift) s |= kShiftLeft;
    if (mods & keyseq::kModCtrl) s |= kShiftCtrl;
    if (mods & keyseq::kModAlt) s |= kShiftAlt;
    return s;
}

// Numeric parameters of a CSI sequence, "" giving -1; saturates.
std::vector<int> Numbers(std::string_view params) {
    // There is at least one entry, so callers may read element 0 unchecked. "5;;2" gives 5, -1, 2.
    std::vector<int> out{-1};
    for (const char ch : params) {
        if (ch == ';') {
            // Parameters after the eighth are dropped, which bounds the list whatever the input.
            if (out.size() == 8) break;
            out.push_back(-1);
        } else if (ch >= '0' && ch <= '9') {
            int& n = out.back();
            // The cap is applied at each digit, so the next multiplication by ten stays far inside
            // an int.
            n = std::min(100000, (n < 0 ? 0 : n * 10) + (ch - '0'));
        }
    }
    return out;
}

// The three byte classes of a control sequence: parameters come first, then intermediates, then
// one final byte that ends it.
bool IsFinal(unsigned char c) { return c >= 0x40 && c <= 0x7E; }
bool IsParam(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool IsIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }

}  // namespace

// Negative delays count as zero; with an EscDelay of zero, held bytes are settled at the next
// Tick.
TKeyDecoder::TKeyDecoder(const TClock& clock, int escDelayMs, int doubleClickMs)
    : Clock(clock), EscDelay(std::max(0, escDelayMs)), DoubleClick(std::max(0, doubleClickMs)) {}

void TKeyDecoder::Feed(std::string_view bytes) {
    if (bytes.empty()) {
        Tick();
        return;
    }
    // The age of the held bytes is judged before LastByteMs is moved. Otherwise an Esc pressed
    // long ago would join the new bytes and be read as Alt with the next key.
    const std::int64_t now = Clock.NowMs();
    // What was held has waited long enough: it stands on its own.
    if (!Pending.empty() && now - LastByteMs >= EscDelay) Settle(true);
    Pending.append(bytes);
    LastByteMs = now;
    Settle(false);
}

void TKeyDecoder::Tick() {
    if (!Pending.empty() && Clock.NowMs() - LastByteMs >= EscDelay) Settle(true);
}

std::optional<TInputEvent> TKeyDecoder::Next() {
    if (Events.empty()) return std::nullopt;
    TInputEvent e = Events.front();
    Events.pop_front();
    return e;
}

std::optional<TModeReport> TKeyDecoder::NextModeReport() {
    if (ModeReports.empty()) return std::nullopt;
    const TModeReport r = ModeReports.front();
    ModeReports.pop_front();
    return r;
}

std::optional<std::int64_t> TKeyDecoder::Deadline() const {
    if (Pending.empty()) return std::nullopt;
    // A held reply gets the longer limit, counted from the last byte received like the normal one.
    return LastByteMs + (HoldingReply ? kReplyHoldMs : EscDelay);
}

void TKeyDecoder::Reset() {
    // Half-read input and the double-click history are forgotten, and no button counts as held.
    // Events and mode reports already queued stay.
    Pending.clear();
    SkippingSequence = false;
    HoldingReply = false;
    Held = 0;
    LastDownButton = 0;
    LastWasDouble = false;
}

void TKeyDecoder::Settle(bool timedOut) {
    // Cleared on each pass; DecodeSequence sets it again if the reply is still unfinished.
    HoldingReply = false;
    // The view points into Pending, so nothing may change Pending until the loop is over; the used
    // bytes are erased once at the end.
    const std::string_view all = Pending;
    std::size_t pos = 0;
    while (pos < all.size()) {
        // The tail of an overlong sequence is dropped up to and including its final byte, also
        // across several calls of Feed. A byte that cannot belong to a sequence ends the skipping
        // and is decoded as usual.
        if (SkippingSequence) {
            const unsigned char c = static_cast<unsigned char>(all[pos]);
            if (IsParam(c) || IsIntermediate(c)) {
                ++pos;
                continue;
            }
            SkippingSequence = false;
            if (IsFinal(c)) {
                ++pos;
                continue;
            }
        }
        const std::size_t used = DecodeOne(all.substr(pos), timedOut);
        if (used == 0) break;
        pos += used;
    }
    Pending.erase(0, pos);
}

std::size_t TKeyDecoder::DecodeOne(std::string_view s, bool timedOut) {
    // The input must not be empty. Esc is tested first because it also lies in the control range
    // below.
    const unsigned char c = static_cast<unsigned char>(s[0]);
    if (c == kEsc) return DecodeEscape(s, timedOut);
    if (c < 0x20 || c == 0x7F) {
        PushControl(c, false);
        return 1;
    }
    if (c < 0x80) {
        PushPrintable(c, false);
        return 1;
    }
    return DecodeUtf8(s, 0, timedOut, false);
}

std::size_t TKeyDecoder::DecodeEscape(std::string_view s, bool timedOut) {
    if (s.size() == 1) {
        // A lone Esc may be the key or the first byte of a sequence; just the timeout can tell
        // them apart.
        if (!timedOut) return 0;
        PushKey(kbEsc, 0);
        return 1;
    }
    const unsigned char c = static_cast<unsigned char>(s[1]);
    if (c == '[' || c == 'O') {
        const std::size_t end = DecodeSequence(s, 1, timedOut, false);
        if (end != kNotASequence) return end;
        PushPrintable(c, true);  // Alt+[ or Alt+O
        return 2;
    }
    if (c == kEsc) {
        // Esc Esc is Esc; Esc before a sequence is Alt with that key.
        if (s.size() == 2) {
            if (!timedOut) return 0;
            PushKey(kbEsc, 0);
            return 2;
        }
        const unsigned char d = static_cast<unsigned char>(s[2]);
        if (d == '[' || d == 'O') {
            const std::size_t end = DecodeSequence(s, 2, timedOut, true);
            if (end != kNotASequence) return end;
            // One byte is used, so the second Esc and what follows it are decoded afresh in the
            // next turn of the loop.
            PushKey(kbEsc, 0);  // the second Esc goes on as Alt+[ or Alt+O
            return 1;
        }
        // Both Esc bytes go, and the third byte is decoded on its own, without Alt.
        PushKey(kbEsc, 0);
        return 2;
    }
    if (c < 0x20 || c == 0x7F) {
        PushControl(c, true);
        return 2;
    }
    if (c < 0x80) {
        PushPrintable(c, true);
        return 2;
    }
    return DecodeUtf8(s, 1, timedOut, true);
}

std::size_t TKeyDecoder::DecodeUtf8(std::string_view s, std::size_t at, bool timedOut, bool alt) {
    // The index is 1 when an Esc for Alt comes first, and the returned counts include that Esc. As
    // an example, D0 90 starts with 0x10 and becomes (0x10 << 6) | 0x10 = U+0410.
    const unsigned char b = static_cast<unsigned char>(s[at]);
    std::size_t len = 0;
    char32_t u = 0;
    // C0 and C1 could only start overlong forms and are left to the stray-byte case.
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        u = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        u = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        u = b & 0x07;
    } else {
        return at + 1;  // a stray byte
    }
    for (std::size_t k = 1; k < len; ++k) {
        // An unfinished character waits for its rest; after the timeout it is dropped without an
        // event.
        if (at + k >= s.size()) return timedOut ? s.size() : 0;
        const unsigned char c = static_cast<unsigned char>(s[at + k]);
        if ((c & 0xC0) != 0x80) return at + k;  // cut short: the byte starts something new
        u = (u << 6) | (c & 0x3F);
    }
    // Longer forms of short codes, surrogates and values past the Unicode range are used up but
    // give no key.
    const bool overlong = (len == 3 && u < 0x800) || (len == 4 && u < 0x10000);
    if (overlong || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return at + len;
    // Only text characters: the glyphs that stand for control codes on the
    // screen are not typed as control codes.
    const int cp = cp866::FromUnicode(u);
    if (cp >= 0x80) {
        const auto c = static_cast<unsigned char>(cp);
        if (alt)
            PushKey(layout::AltCodeOfLetter(c), kShiftAlt);
        else
            PushKey(TKeyCode((layout::ScanCodeOfLetter(c) << 8) | c), 0);
    }
    return at + len;
}

std::size_t TKeyDecoder::DecodeSequence(std::string_view s, std::size_t at, bool timedOut,
                                        bool alt) {
    // The index at points to the '[' or 'O' after Esc. The result is the position after the
    // sequence, 0 for more bytes needed, or kNotASequence when the caller should take the two
    // characters as Alt with a key.
    const std::size_t i = at + 1;
    if (s[at] == 'O') {
        // SS3: ESC O [modifier digits] final.
        std::size_t j = i;
        while (j < s.size() && j - i <= kMaxSequence && s[j] >= '0' && s[j] <= '9') ++j;
        // The scan can go one byte past the limit, which is how an overlong sequence is noticed
        // here.
        if (j - i > kMaxSequence) {
            SkippingSequence = true;
            return j;
        }
        // After the timeout, Esc O alone is Alt+O, but with digits behind it the broken sequence
        // is swallowed.
        if (j == s.size()) {
            if (!timedOut) return 0;
            return j == i ? kNotASequence : j;
        }
        const unsigned char f = static_cast<unsigned char>(s[j]);
        // A byte that cannot end the sequence is not used up, so an Esc arriving here starts a new
        // key.
        if (!IsFinal(f)) return j == i ? kNotASequence : j;
        const int mod = j > i ? Numbers(s.substr(i, j - i))[0] : 1;
        OnKey(keyseq::TIntro::Ss3, 1, mod, char(f), alt);
        return j + 1;
    }

    if (i == s.size()) return timedOut ? kNotASequence : 0;
    const unsigned char first = static_cast<unsigned char>(s[i]);
    if (first == '[') {
        // The Linux console's F1-F5: ESC [ [ A..E.
        if (i + 1 == s.size()) return timedOut ? i + 1 : 0;
        const unsigned char f = static_cast<unsigned char>(s[i + 1]);
        if (!IsFinal(f)) return i + 1;
        OnKey(keyseq::TIntro::LinuxCsi, 1, 1, char(f), alt);
        return i + 2;
    }
    if (first == 'M') {
        // X10 mouse report: three raw bytes follow.
        if (s.size() < i + 4) return timedOut ? s.size() : 0;
        // The bytes are offset by 32 to stay printable, and positions count from 1, so 33 is taken
        // off to count from 0: byte 0x21 is column 0. Button value 3 means a release.
        const int code = static_cast<unsigned char>(s[i + 1]) - 32;
        OnMouse(code, static_cast<unsigned char>(s[i + 2]) - 33,
                static_cast<unsigned char>(s[i + 3]) - 33, (code & 3) == 3, false);
        return i + 4;
    }

    std::size_t j = i;
    while (j < s.size() && j - i <= kMaxSequence && IsParam(static_cast<unsigned char>(s[j]))) ++j;
    // Remembered so that intermediates can be told from parameters when the final byte is
    // dispatched.
    const std::size_t paramsEnd = j;
    const std::string_view params = s.substr(i, paramsEnd - i);
    // rxvt ends its Shift forms with '$' (ESC[23$), which is no final byte.
    if (j < s.size() && s[j] == '$' && !params.empty() &&
        std::all_of(params.begin(), params.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        // This has to come before the intermediates are scanned, since '$' is one of them. The
        // digits-only test leaves a mode report such as CSI ? 25 ; 1 $ y to the code below.
        OnCsi(params, '$', alt);
        return j + 1;
    }
    while (j < s.size() && j - i <= kMaxSequence &&
           IsIntermediate(static_cast<unsigned char>(s[j])))
        ++j;
    if (j - i > kMaxSequence) {
        SkippingSequence = true;
        return j;
    }
    if (j == s.size()) {
        if (!timedOut) return 0;
        // No key starts with CSI ?: this is a terminal's reply that a slow
        // link cut in two, and its rest must not be typed as keys.
        if (!params.empty() && params[0] == '?' && Clock.NowMs() - LastByteMs < kReplyHoldMs) {
            // Deadline now gives the longer limit, and the bytes stay in Pending for the rest of
            // the reply to join.
            HoldingReply = true;
            return 0;
        }
        return j;  // never completed: swallowed
    }
    const unsigned char f = static_cast<unsigned char>(s[j]);
    // With nothing after the '[' this was Alt+[; otherwise the broken start is dropped. The
    // offending byte is decoded afresh in both cases.
    if (!IsFinal(f)) return j == i ? kNotASequence : j;
    if (j == paramsEnd)
        OnCsi(params, char(f), alt);
    else if (f == 'y' && s.substr(paramsEnd, j - paramsEnd) == "$")
        OnModeReport(params);
    // with other intermediates: nothing we know
    return j + 1;
}

void TKeyDecoder::OnModeReport(std::string_view params) {
    // Only the private modes are asked about (CSI ? mode ; state $ y).
    if (params.empty() || params[0] != '?') return;
    const std::vector<int> n = Numbers(params.substr(1));
    // Missing numbers are -1 and reject the report. "?25;1" is queued as mode 25 with state 1.
    if (n.size() != 2 || n[0] < 0 || n[1] < 0) return;
    ModeReports.push_back({n[0], n[1]});
}

void TKeyDecoder::OnCsi(std::string_view params, char final, bool alt) {
    if (!params.empty() && params[0] == '<') {
        // SGR mouse reports say press or release by the case of the final letter, so the button is
        // known on release too. "<0;10;5" with 'M' is a left press at column 9, row 4.
        if (final != 'M' && final != 'm') return;
        const std::vector<int> n = Numbers(params.substr(1));
        if (n.size() != 3 || n[0] < 0 || n[1] < 0 || n[2] < 0) return;
        OnMouse(n[0], n[1] - 1, n[2] - 1, final == 'm', true);
        return;
    }
    if (params.find_first_of("<=>?:") != std::string_view::npos) return;  // replies, not keys
    const std::vector<int> n = Numbers(params);
    if (final == 'M' && n.size() == 3) {
        // urxvt's decimal mouse report.
        const int code = n[0] - 32;
        OnMouse(code, n[1] - 1, n[2] - 1, (code & 3) == 3, false);
        return;
    }
    // A missing number means 1, so ESC[A and ESC[1;5A name the same key, the second with a
    // modifier.
    int number = n[0] < 0 ? 1 : n[0];
    int mod = n.size() > 1 && n[1] >= 0 ? n[1] : 1;
    std::uint8_t extra = 0;
    // rxvt puts the modifier into the final character; it is turned into a mask and '~', so one
    // lookup serves both styles. ESC[5^ becomes number 5 with Ctrl.
    switch (final) {
        case '^':
            extra = keyseq::kModCtrl;
            final = '~';
            break;
        case '$':
            extra = keyseq::kModShift;
            final = '~';
            break;
        case '@':
            extra = keyseq::kModCtrl | keyseq::kModShift;
            final = '~';
            break;
        case '~': break;
        default:
            // ESC[5A: an old form with the modifier as the only parameter.
            if (n.size() == 1 && number != 1) {
                mod = number;
                number = 1;
            }
    }
    OnKey(keyseq::TIntro::Csi, number, mod, final, alt, extra);
}

void TKeyDecoder::OnKey(keyseq::TIntro intro, int number, int modParam, char final, bool alt,
                        std::uint8_t extraMods) {
    const auto found = keyseq::Find(intro, number, final);
    if (!found) return;  // an unknown sequence is swallowed, never typed
    // The parameter is one more than the modifier bits: 6 gives 5, Shift and Ctrl. Values outside
    // 1 to 16 count as no modifier. The low three bits are used as keyseq masks directly, so those
    // masks must keep the terminal's bit order.
    const int bits = modParam >= 1 && modParam <= 16 ? modParam - 1 : 0;
    std::uint8_t mods = std::uint8_t(found->Mods | extraMods | (bits & 7));
    if ((bits & 8) || alt) mods |= keyseq::kModAlt;  // Meta is taken as Alt
    PushKey(keyseq::KeyCodeOf(found->Key, mods), ShiftStateOf(mods));
}

void TKeyDecoder::OnMouse(int code, int x, int y, bool release, bool sgr) {
    if (code < 0 || (code & 128)) return;  // malformed, or buttons 8-11
    TInputEvent e;
    e.X = std::max(0, x);
    e.Y = std::max(0, y);
    e.Shift = std::uint16_t(((code & 4) ? kShiftLeft : 0) | ((code & 8) ? kShiftAlt : 0) |
                            ((code & 16) ? kShiftCtrl : 0));
    // The low two bits are the button; 4, 8 and 16 are Shift, Alt and Ctrl, 32 is motion and 64
    // the wheel. Code 20 is thus the left button with Shift and Ctrl. Wheel and motion are tested
    // before release, because X10 also uses button value 3 for motion with no button down.
    const int b = code & 3;
    if (code & 64) {
        if (release || b > 1) return;  // sideways wheels are not used
        e.Kind = TInputKind::MouseWheel;
        e.WheelDelta = b == 0 ? -1 : 1;
        e.Buttons = Held;
        Events.push_back(e);
        return;
    }
    const std::uint8_t bit = b == 0 ? kMouseLeft : b == 1 ? kMouseMiddle : b == 2 ? kMouseRight : 0;
    if (code & 32) {
        // Motion corrects Held when a press or release was missed: a named button is added, and
        // none named clears them all.
        Held = bit ? std::uint8_t(Held | bit) : 0;
        e.Kind = TInputKind::MouseMove;
        e.Buttons = Held;
        Events.push_back(e);
        return;
    }
    if (release) {
        // X10 does not say which button came up: all that were held.
        const std::uint8_t released = sgr && bit ? bit : Held;
        // The released buttons are worked out first, since the X10 form takes them from Held.
        Held &= std::uint8_t(~released);
        e.Kind = TInputKind::MouseUp;
        e.Buttons = released;
        Events.push_back(e);
        return;
    }
    if (!bit) return;
    Held |= bit;
    const std::int64_t now = Clock.NowMs();
    // After a double click the next press counts as single again, so three quick presses give
    // single, double, single. The button and the cell must match, and a gap of exactly DoubleClick
    // still counts.
    const bool dbl = !LastWasDouble && bit == LastDownButton && e.X == LastDownX &&
                     e.Y == LastDownY && now - LastDownMs <= DoubleClick;
    LastWasDouble = dbl;
    LastDownButton = bit;
    LastDownX = e.X;
    LastDownY = e.Y;
    LastDownMs = now;
    e.Kind = TInputKind::MouseDown;
    e.Buttons = Held;
    e.Double = dbl;
    Events.push_back(e);
}

void TKeyDecoder::PushKey(std::uint16_t code, std::uint16_t shift) {
    // Callers rely on this: an Alt combination without a PC code comes out as 0 and leaves no
    // event.
    if (code == kbNoKey) return;
    TInputEvent e;
    e.Kind = TInputKind::Key;
    e.KeyCode = code;
    e.Shift = shift;
    Events.push_back(e);
}

void TKeyDecoder::PushControl(unsigned char c, bool alt) {
    const std::uint16_t altBit = alt ? kShiftAlt : 0;
    // These bytes are also Ctrl+H, I, J and M. A terminal sends the same byte for both, so the
    // named key is chosen before the Ctrl letters are worked out.
    switch (c) {
        case 0x08:
        case 0x7F: PushKey(alt ? 0x0E00 : kbBack, altBit); return;
        case 0x09: PushKey(alt ? kbAltTab : kbTab, altBit); return;
        // Enter sends CR; a terminal sends LF for Ctrl+Enter (Ctrl+J).
        case 0x0A: PushKey(alt ? 0x1C00 : kbCtrlEnter, std::uint16_t(kShiftCtrl | altBit)); return;
        case 0x0D: PushKey(alt ? 0x1C00 : kbEnter, altBit); return;
        default: break;
    }
    // Byte 3 is the third letter, 'C', with scan code 0x2E, and gives 0x2E03. Esc does not get
    // here, as DecodeOne and DecodeEscape handle it themselves.
    std::uint8_t scan = 0;
    if (c == 0x00)
        scan = 0x03;  // Ctrl+@, Ctrl+Space
    else if (c <= 26)
        scan = ScanCodeOf(char('A' + c - 1));
    else if (c == 0x1C)
        scan = 0x2B;  // Ctrl+Backslash
    else if (c == 0x1D)
        scan = 0x1B;  // Ctrl+]
    else if (c == 0x1E)
        scan = 0x07;  // Ctrl+^
    else if (c == 0x1F)
        scan = 0x0C;  // Ctrl+_
    // With Alt the character byte is left empty. Byte 0 still gives 0x0300, so PushKey does not
    // drop it.
    const TKeyCode code = alt ? TKeyCode(scan << 8) : TKeyCode((scan << 8) | (c == 0x00 ? 0 : c));
    PushKey(code, std::uint16_t(kShiftCtrl | altBit));
}

void TKeyDecoder::PushPrintable(unsigned char c, bool alt) {
    const std::uint8_t scan = ScanOfAscii(c);
    if (!alt) {
        // The terminal sends just the character, so no Shift state is reported even for capitals:
        // 'a' is 0x1E61 and 'A' is 0x1E41.
        PushKey(TKeyCode((scan << 8) | c), 0);
        return;
    }
    // The digit row has its own Alt range, minus and equal included: '-' has scan code 0x0C and
    // gives 0x7800 + 0x0A00 = 0x8200, kbAltMinus. Shifted signs share the key, so Alt with '!' is
    // kbAlt1.
    TKeyCode code;
    if (c == ' ')
        code = kbAltSpace;
    else if (scan >= 0x02 && scan <= 0x0D)
        code = TKeyCode(kbAlt1 + ((scan - 0x02) << 8));  // digit row
    else
        code = TKeyCode(scan << 8);
    PushKey(code, kShiftAlt);
}
