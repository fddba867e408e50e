#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/key_codes.h"

// Kept as laid out by hand: the cases are tables aligned by column.
// clang-format off
namespace {

// An event as short text: "K:2D00" (key, "+8" for a shift state),
// "D:1@9,4" (mouse down, buttons at x,y; "D2" a double click), "U", "M",
// "W:-1@x,y" (wheel).
std::string Describe(const TInputEvent& e) {
    char buf[64];
    switch (e.Kind) {
        case TInputKind::Key:
            if (e.Shift) std::snprintf(buf, sizeof buf, "K:%04X+%X", e.KeyCode, e.Shift);
            else std::snprintf(buf, sizeof buf, "K:%04X", e.KeyCode);
            return buf;
        case TInputKind::MouseWheel:
            std::snprintf(buf, sizeof buf, "W:%d@%d,%d", e.WheelDelta, e.X, e.Y);
            return buf;
        default: break;
    }
    const char* kind = e.Kind == TInputKind::MouseDown ? (e.Double ? "D2" : "D")
                       : e.Kind == TInputKind::MouseUp ? "U"
                       : e.Kind == TInputKind::MouseMove ? "M"
                                                          : "?";
    if (e.Shift) std::snprintf(buf, sizeof buf, "%s:%u@%d,%d+%X", kind, e.Buttons, e.X, e.Y, e.Shift);
    else std::snprintf(buf, sizeof buf, "%s:%u@%d,%d", kind, e.Buttons, e.X, e.Y);
    return buf;
}

std::vector<std::string> Drain(TKeyDecoder& d) {
    std::vector<std::string> out;
    while (auto e = d.Next()) out.push_back(Describe(*e));
    return out;
}

struct TCase {
    std::string Bytes;  // fed at one instant, then the Esc delay passes
    std::vector<std::string> Events;
};

// Decodes a case fed whole, and again one byte at a time at the same
// instant: a sequence split over several reads must come out the same.
void Check(const std::vector<TCase>& cases) {
    for (const TCase& c : cases) {
        const std::string& bytes = c.Bytes;
        for (const bool split : {false, true}) {
            TManualClock clock(1000);
            TKeyDecoder d(clock);
            if (split)
                for (const char b : bytes) d.Feed(std::string_view(&b, 1));
            else
                d.Feed(bytes);
            clock.Advance(TKeyDecoder::kDefaultEscDelayMs);
            d.Tick();
            EXPECT_EQ(Drain(d), c.Events) << "bytes: " << testing::PrintToString(bytes)
                                          << (split ? " (byte by byte)" : "");
            EXPECT_FALSE(d.HasPending());
        }
    }
}

std::string Key(TKeyCode code, std::uint16_t shift = 0) {
    return Describe(TInputEvent{.Kind = TInputKind::Key, .KeyCode = code, .Shift = shift});
}

constexpr std::uint16_t S = kShiftLeft, C = kShiftCtrl, A = kShiftAlt;

TEST(KeyDecoder, FunctionKeysInEveryTerminalsForm) {
    Check({
        // xterm, tmux, screen: SS3 for F1-F4, CSI n ~ above.
        {"\x1bOP", {Key(kbF1)}},        {"\x1bOQ", {Key(kbF2)}},
        {"\x1bOR", {Key(kbF3)}},        {"\x1bOS", {Key(kbF4)}},
        {"\x1b[15~", {Key(kbF5)}},      {"\x1b[17~", {Key(kbF6)}},
        {"\x1b[18~", {Key(kbF7)}},      {"\x1b[19~", {Key(kbF8)}},
        {"\x1b[20~", {Key(kbF9)}},      {"\x1b[21~", {Key(kbF10)}},
        {"\x1b[23~", {Key(kbF11)}},     {"\x1b[24~", {Key(kbF12)}},
        // xterm modifiers: 2 Shift, 3 Alt, 5 Ctrl, 6 Ctrl+Shift, 9 Meta.
        {"\x1b[1;2P", {Key(kbShiftF1, S)}},   {"\x1b[1;5Q", {Key(kbCtrlF2, C)}},
        {"\x1b[1;3P", {Key(kbAltF1, A)}},     {"\x1b[1;3Q", {Key(kbAltF2, A)}},
        {"\x1b[1;3R", {Key(kbAltF3, A)}},     {"\x1b[1;3S", {Key(kbAltF4, A)}},
        {"\x1b[15;5~", {Key(kbCtrlF5, C)}},   {"\x1b[15;2~", {Key(kbShiftF5, S)}},
        {"\x1b[17;3~", {Key(kbAltF6, A)}},    {"\x1b[18;3~", {Key(kbAltF7, A)}},
        {"\x1b[19;3~", {Key(kbAltF8, A)}},    {"\x1b[24;6~", {Key(kbCtrlF12, C | S)}},
        {"\x1b[20;9~", {Key(kbAltF9, A)}},    {"\x1b[21;7~", {Key(kbAltF10, A | C)}},
        // Older SS3 forms with the modifier (konsole, old xterm).
        {"\x1bO2P", {Key(kbShiftF1, S)}},     {"\x1bO5S", {Key(kbCtrlF4, C)}},
        // rxvt and PuTTY: ESC[11~..ESC[14~; rxvt ^ Ctrl, $ Shift, @ both.
        {"\x1b[11~", {Key(kbF1)}},            {"\x1b[14~", {Key(kbF4)}},
        {"\x1b[15^", {Key(kbCtrlF5, C)}},     {"\x1b[23$", {Key(kbShiftF11, S)}},
        {"\x1b[11@", {Key(kbCtrlF1, C | S)}},
        // Linux console: ESC[[A..E, Shift+F1..F8 as F13..F20.
        {"\x1b[[A", {Key(kbF1)}},             {"\x1b[[E", {Key(kbF5)}},
        {"\x1b[25~", {Key(kbShiftF1, S)}},    {"\x1b[34~", {Key(kbShiftF8, S)}},
        // Esc before a sequence adds Alt (xterm's metaSendsEscape, screen).
        {"\x1b\x1bOP", {Key(kbAltF1, A)}},    {"\x1b\x1b[15~", {Key(kbAltF5, A)}},
    });
}

TEST(KeyDecoder, CursorAndEditingKeysWithModifiers) {
    Check({
        {"\x1b[A", {Key(kbUp)}},               {"\x1b[B", {Key(kbDown)}},
        {"\x1b[C", {Key(kbRight)}},            {"\x1b[D", {Key(kbLeft)}},
        {"\x1bOA", {Key(kbUp)}},               {"\x1bOB", {Key(kbDown)}},
        {"\x1bOC", {Key(kbRight)}},            {"\x1bOD", {Key(kbLeft)}},
        {"\x1b[1;5A", {Key(kbCtrlUp, C)}},     {"\x1b[1;5B", {Key(kbCtrlDown, C)}},
        {"\x1b[1;5D", {Key(kbCtrlLeft, C)}},   {"\x1b[1;5C", {Key(kbCtrlRight, C)}},
        {"\x1b[1;3D", {Key(kbAltLeft, A)}},    {"\x1b[1;2C", {Key(kbRight, S)}},
        {"\x1b[5A", {Key(kbCtrlUp, C)}},       // the old form with one parameter
        {"\x1bOa", {Key(kbCtrlUp, C)}},        {"\x1b[b", {Key(kbDown, S)}},  // rxvt
        {"\x1b\x1b[A", {Key(kbAltUp, A)}},
        // Home and End in all their forms.
        {"\x1b[H", {Key(kbHome)}},   {"\x1b[F", {Key(kbEnd)}},
        {"\x1bOH", {Key(kbHome)}},   {"\x1bOF", {Key(kbEnd)}},
        {"\x1b[1~", {Key(kbHome)}},  {"\x1b[4~", {Key(kbEnd)}},
        {"\x1b[7~", {Key(kbHome)}},  {"\x1b[8~", {Key(kbEnd)}},
        {"\x1b[1;5H", {Key(kbCtrlHome, C)}}, {"\x1b[1;5F", {Key(kbCtrlEnd, C)}},
        {"\x1b[7^", {Key(kbCtrlHome, C)}},
        // Ins, Del, PgUp, PgDn.
        {"\x1b[2~", {Key(kbIns)}},   {"\x1b[3~", {Key(kbDel)}},
        {"\x1b[5~", {Key(kbPgUp)}},  {"\x1b[6~", {Key(kbPgDn)}},
        {"\x1b[5;5~", {Key(kbCtrlPgUp, C)}}, {"\x1b[6;5~", {Key(kbCtrlPgDn, C)}},
        {"\x1b[2;2~", {Key(kbShiftIns, S)}}, {"\x1b[3;5~", {Key(kbCtrlDel, C)}},
        {"\x1b[2;5~", {Key(kbCtrlIns, C)}},  {"\x1b[3;2~", {Key(kbShiftDel, S)}},
        {"\x1b[5;3~", {Key(kbAltPgUp, A)}},  {"\x1b[6^", {Key(kbCtrlPgDn, C)}},
        {"\x1b[3$", {Key(kbShiftDel, S)}},
        // Shift+Tab, the keypad in application mode.
        {"\x1b[Z", {Key(kbShiftTab, S)}},
        {"\x1bOM", {Key(kbEnter)}},  {"\x1bOp", {Key(0x5230)}},
        {"\x1bOw", {Key(0x4737)}},   {"\x1bOk", {Key(kbGrayPlus)}},
        {"\x1bOm", {Key(kbGrayMinus)}},
    });
}

TEST(KeyDecoder, ControlAndPrintableCharacters) {
    Check({
        {"\r", {Key(kbEnter)}},      {"\n", {Key(kbCtrlEnter, C)}},
        {"\t", {Key(kbTab)}},        {"\x7f", {Key(kbBack)}},
        {"\x08", {Key(kbBack)}},
        {"\x01", {Key(0x1E01, C)}},  {"\x18", {Key(0x2D18, C)}},
        {"\x1a", {Key(0x2C1A, C)}},  {"\x19", {Key(0x1519, C)}},
        {std::string(1, '\0'), {Key(0x0300, C)}},  {"\x1c", {Key(0x2B1C, C)}},
        {"a", {Key(0x1E61)}},        {"X", {Key(0x2D58)}},
        {"1", {Key(0x0231)}},        {" ", {Key(kbSpace)}},
        {"~", {Key(0x297E)}},        {"/", {Key(0x352F)}},
        {"ab", {Key(0x1E61), Key(0x3062)}},
    });
}

TEST(KeyDecoder, EscapeIsAltAndLoneEscapeIsEsc) {
    Check({
        {"\x1b", {Key(kbEsc)}},
        {"\x1b\x1b", {Key(kbEsc)}},
        {"\x1b\x1b\x1b", {Key(kbEsc), Key(kbEsc)}},
        {"\x1bx", {Key(kbAltX, A)}},     {"\x1bX", {Key(kbAltX, A)}},
        {"\x1b" "1", {Key(kbAlt1, A)}},  {"\x1b" "0", {Key(kbAlt0, A)}},
        {"\x1b-", {Key(kbAltMinus, A)}}, {"\x1b=", {Key(kbAltEqual, A)}},
        {"\x1b ", {Key(kbAltSpace, A)}}, {"\x1b\r", {Key(0x1C00, A)}},
        {"\x1b\x7f", {Key(0x0E00, A)}},  {"\x1b\t", {Key(kbAltTab, A)}},
        {"\x1b\x18", {Key(kbAltX, C | A)}},
        // Esc with [ or O and nothing after: Alt+[ and Alt+O.
        {"\x1b[", {Key(0x1A00, A)}},     {"\x1bO", {Key(kbAltO, A)}},
        {"\x1bO\x01", {Key(kbAltO, A), Key(0x1E01, C)}},
        {"\x1b\x1b[", {Key(kbEsc), Key(0x1A00, A)}},
    });
}

TEST(KeyDecoder, CyrillicTextAndAltCyrillicCarryTheirKeysScanCodes) {
    Check({
        {"в", {Key(0x20A2)}},            // on D
        {"Я", {Key(0x2C9F)}},            // on Z
        {"ё", {Key(0x29F1)}},            // on `
        {"х", {Key(0x1AE5)}},            // on [
        {"№", {Key(0x00FC)}},            // in code page 866, on no letter key
        {"Мод", {Key(0x2F8C), Key(0x24AE), Key(0x26A4)}},  // on V, J, L
        {"\x1bч", {Key(kbAltX, A)}},     // Alt+ч is Alt+X
        {"\x1bв", {Key(kbAltD, A)}},     {"\x1bВ", {Key(kbAltD, A)}},
        {"\x1bф", {Key(kbAltA, A)}},
    });
}

TEST(KeyDecoder, CharactersOutsideTheCodePageAndMalformedUtf8AreDropped) {
    Check({
        {"€", {}},                         {"aéb", {Key(0x1E61), Key(0x3062)}},
        {"☺", {}},                         // a screen glyph is not typed as a control code
        {"\x80x", {Key(0x2D78)}},          // stray continuation byte
        {"\xd0", {}},                      // cut short, then nothing more came
        {"\xd0" "a", {Key(0x1E61)}},       // cut short by a new character
        {"\xe0\x80\xaf", {}},              // overlong
        {"\xed\xa0\x80", {}},              // surrogate
        {"\xff", {}},
        {"\x1b€", {}},                     // Alt+a character the code page lacks
    });
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWholeAndWhatFollowsStillDecodes) {
    const std::string longCsi = "\x1b[" + std::string(200, '1') + "~a";
    Check({
        {"\x1b[99~x", {Key(0x2D78)}},
        {"\x1b[?1;2cx", {Key(0x2D78)}},    // a device attributes reply
        {"\x1b[1;5Xz", {Key(0x2C7A)}},
        {"\x1bOzx", {Key(0x2D78)}},
        {"\x1b[200~", {}},                 // bracketed paste marks
        {"\x1b[I\x1b[O", {}},              // focus in and out
        {"\x1b[1 qy", {Key(0x1579)}},      // with an intermediate byte
        {"\x1b[1;5", {}},                  // never finished
        {"\x1b[12\x01", {Key(0x1E01, C)}}, // broken by a control character
        {"\x1b[[\x01", {Key(0x1E01, C)}},
        {longCsi, {Key(0x1E61)}},
        {"\x1b[<0;1;1Q", {}},              // a mouse-like reply with another final
    });
}

TEST(KeyDecoder, EscDelayDecidesBetweenEscAndAlt) {
    TManualClock clock;
    TKeyDecoder d(clock);
    d.Feed("\x1b");
    EXPECT_TRUE(d.HasPending());
    EXPECT_EQ(d.Deadline(), 25);
    clock.Advance(24);
    d.Tick();
    EXPECT_FALSE(d.HasEvent());
    clock.Advance(1);
    d.Tick();
    EXPECT_EQ(Drain(d), std::vector{Key(kbEsc)});

    // A character soon after Esc makes Alt+character ...
    d.Feed("\x1b");
    clock.Advance(10);
    d.Feed("x");
    EXPECT_EQ(Drain(d), std::vector{Key(kbAltX, A)});
    // ... one that comes after the delay is a key of its own, even when no
    // Tick came between.
    d.Feed("\x1b");
    clock.Advance(30);
    d.Feed("x");
    EXPECT_EQ(Drain(d), (std::vector{Key(kbEsc), Key(0x2D78)}));

    // A sequence arriving in pieces, each within the delay of the last.
    d.Feed("\x1b");
    clock.Advance(20);
    d.Feed("[1;");
    clock.Advance(20);
    d.Feed("5A");
    EXPECT_EQ(Drain(d), std::vector{Key(kbCtrlUp, C)});
    EXPECT_FALSE(d.HasPending());
    EXPECT_EQ(d.Deadline(), std::nullopt);

    // ESCDELAY may set another delay.
    TKeyDecoder slow(clock, 100);
    slow.Feed("\x1b");
    clock.Advance(99);
    slow.Tick();
    EXPECT_FALSE(slow.HasEvent());
    clock.Advance(1);
    slow.Tick();
    EXPECT_EQ(Drain(slow), std::vector{Key(kbEsc)});
}

std::string X10(int code, int x, int y) {
    return std::string("\x1b[M") + char(32 + code) + char(33 + x) + char(33 + y);
}

TEST(KeyDecoder, MouseReportsInSgrX10AndUrxvtForm) {
    const std::string x10Down = X10(0, 9, 4), x10Up = X10(3, 9, 4);
    const std::string x10Wheel = X10(64 + 1, 2, 3), x10Far = std::string("\x1b[M ") + "\xff\xff";
    const std::string x10DragRight = X10(2, 0, 0) + X10(32 + 2, 5, 0) + X10(3, 5, 0);
    Check({
        {"\x1b[<0;10;5M", {"D:1@9,4"}},
        {"\x1b[<0;10;5M\x1b[<0;10;5m", {"D:1@9,4", "U:1@9,4"}},
        {"\x1b[<2;1;1M", {"D:2@0,0"}},
        {"\x1b[<1;3;3M", {"D:4@2,2"}},
        {"\x1b[<0;2;2M\x1b[<32;3;2M\x1b[<0;3;2m", {"D:1@1,1", "M:1@2,1", "U:1@2,1"}},
        {"\x1b[<35;11;5M", {"M:0@10,4"}},
        {"\x1b[<64;5;5M", {"W:-1@4,4"}},   {"\x1b[<65;5;5M", {"W:1@4,4"}},
        {"\x1b[<66;5;5M", {}},             // sideways wheel
        {"\x1b[<4;2;2M", {"D:1@1,1+2"}},   {"\x1b[<16;2;2M", {"D:1@1,1+4"}},
        {"\x1b[<8;2;2M", {"D:1@1,1+8"}},
        {"\x1b[<0;300;100M", {"D:1@299,99"}},
        {"\x1b[<0;0;0M", {"D:1@0,0"}},
        // Left held, right pressed and released: each release names its button.
        {"\x1b[<0;1;1M\x1b[<2;1;1M\x1b[<2;1;1m\x1b[<0;1;1m", {"D:1@0,0", "D:3@0,0", "U:2@0,0", "U:1@0,0"}},
        {x10Down, {"D:1@9,4"}},
        {(x10Down + x10Up), {"D:1@9,4", "U:1@9,4"}},
        {x10DragRight, {"D:2@0,0", "M:2@5,0", "U:2@5,0"}},
        {x10Wheel, {"W:1@2,3"}},
        {x10Far, {"D:1@222,222"}},
        {"\x1b[M \x21", {}},               // cut short
        {"\x1b[32;10;5M", {"D:1@9,4"}},    // urxvt
    });
}

TEST(KeyDecoder, DoubleClickIsASecondPressOfTheSameButtonSoonAtTheSameCell) {
    struct TStep {
        int AfterMs;
        const char* Press;
        bool Double;
    };
    const char* left = "\x1b[<0;5;5M\x1b[<0;5;5m";
    const char* leftElsewhere = "\x1b[<0;6;5M\x1b[<0;6;5m";
    const char* right = "\x1b[<2;5;5M\x1b[<2;5;5m";
    const std::vector<std::vector<TStep>> runs = {
        {{0, left, false}, {200, left, true}},
        {{0, left, false}, {300, left, true}},
        {{0, left, false}, {301, left, false}},
        {{0, left, false}, {100, leftElsewhere, false}},
        {{0, left, false}, {100, right, false}},
        // A third quick press starts afresh; a fourth completes a pair again.
        {{0, left, false}, {100, left, true}, {100, left, false}, {100, left, true}},
    };
    for (const auto& run : runs) {
        TManualClock clock;
        TKeyDecoder d(clock);
        for (const TStep& step : run) {
            clock.Advance(step.AfterMs);
            d.Feed(step.Press);
            const auto down = d.Next();
            ASSERT_TRUE(down && down->Kind == TInputKind::MouseDown);
            EXPECT_EQ(down->Double, step.Double) << "after " << step.AfterMs << " ms";
            ASSERT_TRUE(d.Next());  // the release
        }
    }
}

std::vector<std::string> DrainReports(TKeyDecoder& d) {
    std::vector<std::string> out;
    while (auto r = d.NextModeReport()) out.push_back(std::to_string(r->Mode) + "=" + std::to_string(r->State));
    return out;
}

// The terminal's answer to "CSI ? 2026 $ p" is a report, never keys: whole,
// byte by byte, between keys, and cut by a pause longer than the Esc delay.
TEST(KeyDecoder, ModeReportsAreTakenOutOfTheKeys) {
    struct TReportCase {
        std::string Bytes;
        std::vector<std::string> Events, Reports;
    };
    const TReportCase cases[] = {
        {"\x1b[?2026;2$y",             {},                         {"2026=2"}},
        {"a\x1b[?2026;1$yb",           {Key(0x1E61), Key(0x3062)}, {"2026=1"}},
        {"\x1b[?2026;0$y\x1b[?1;2c",   {},                         {"2026=0"}},   // unknown, then DA1
        {"\x1b[2026;2$y",              {},                         {}},           // an ANSI mode: not asked
        {"\x1b[?2026$y\x1b[?1;2;3$yx", {Key(0x2D78)},              {}},           // malformed
        {"\x1b[?2026;2%yx",            {Key(0x2D78)},              {}},           // another intermediate
        {"\x1b[23$",                   {Key(kbShiftF11, S)},       {}},           // rxvt's Shift form is still a key
    };
    for (const TReportCase& c : cases)
        for (const bool split : {false, true}) {
            TManualClock clock(1000);
            TKeyDecoder d(clock);
            if (split)
                for (const char b : c.Bytes) d.Feed(std::string_view(&b, 1));
            else
                d.Feed(c.Bytes);
            clock.Advance(TKeyDecoder::kDefaultEscDelayMs);
            d.Tick();
            EXPECT_EQ(Drain(d), c.Events) << testing::PrintToString(c.Bytes) << split;
            EXPECT_EQ(DrainReports(d), c.Reports) << testing::PrintToString(c.Bytes) << split;
            EXPECT_FALSE(d.HasPending());
        }

    // A reply cut by a pause: its start is held past the Esc delay, and the
    // decoder's deadline says so (the loop would spin otherwise).
    TManualClock clock(1000);
    TKeyDecoder d(clock);
    d.Feed("\x1b[?20");
    EXPECT_EQ(d.Deadline(), 1000 + TKeyDecoder::kDefaultEscDelayMs);
    clock.Advance(300);
    d.Tick();
    EXPECT_TRUE(d.HasPending());
    EXPECT_EQ(d.Deadline(), 1000 + TKeyDecoder::kReplyHoldMs);
    d.Feed("26;2$yq");
    EXPECT_EQ(Drain(d), std::vector{Key(0x1071)});
    EXPECT_EQ(DrainReports(d), std::vector<std::string>{"2026=2"});
    // One whose rest never comes is dropped after the hold, and keys go on.
    d.Feed("\x1b[?2026;");
    clock.Advance(TKeyDecoder::kReplyHoldMs - 1);
    d.Tick();
    EXPECT_TRUE(d.HasPending());
    clock.Advance(1);
    d.Tick();
    EXPECT_FALSE(d.HasPending());
    d.Feed("q");
    EXPECT_EQ(Drain(d), std::vector{Key(0x1071)});
    EXPECT_EQ(DrainReports(d), std::vector<std::string>{});
    // A key sequence cut the same way is not held: it was never a reply.
    d.Feed("\x1b[1;");
    clock.Advance(TKeyDecoder::kDefaultEscDelayMs);
    d.Tick();
    EXPECT_FALSE(d.HasPending());
}

TEST(KeyDecoder, ResetForgetsHeldBytesAndButtons) {
    TManualClock clock;
    TKeyDecoder d(clock);
    d.Feed("\x1b[<0;1;1M\x1b[1;");
    d.Reset();
    EXPECT_FALSE(d.HasPending());
    d.Feed("A\x1b[M#!!");  // an X10 release after the reset: no button was held
    EXPECT_EQ(Drain(d), (std::vector<std::string>{"D:1@0,0", Key(0x1E41), "U:0@0,0"}));
}

}  // namespace
// clang-format on
