// Command codes, help contexts and the set of enabled commands.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

using TCommand = std::uint16_t;

// clang-format off
inline constexpr TCommand
    cmValid = 0, cmQuit = 1, cmError = 2, cmMenu = 3, cmClose = 4, cmZoom = 5, cmResize = 6,
    cmNext = 7, cmPrev = 8, cmHelp = 9,
    cmOK = 10, cmCancel = 11, cmYes = 12, cmNo = 13, cmDefault = 14,
    cmCut = 20, cmCopy = 21, cmPaste = 22, cmUndo = 23, cmClear = 24, cmTile = 25, cmCascade = 26,
    cmNew = 30, cmOpen = 31, cmSave = 32, cmSaveAs = 33, cmSaveAll = 34, cmChangeDir = 35,
    cmDosShell = 36, cmCloseAll = 37,
    cmFind = 82, cmReplace = 83, cmSearchAgain = 84,
    // Broadcasts.
    cmReceivedFocus = 50, cmReleasedFocus = 51, cmCommandSetChanged = 52,
    cmScrollBarChanged = 53, cmScrollBarClicked = 54, cmSelectWindowNum = 55,
    cmListItemSelected = 56,
    cmRecordHistory = 60, cmGrabDefault = 61, cmReleaseDefault = 62;
// clang-format on

using THelpCtx = std::uint16_t;
inline constexpr THelpCtx hcNoContext = 0;
inline constexpr THelpCtx hcDragging = 1;

// Commands 0..255 can be disabled; higher codes are always enabled.
class TCommandSet {
public:
    static constexpr unsigned kSize = 256;

    // Starts with codes 0..255 all disabled.
    TCommandSet() = default;
    TCommandSet(std::initializer_list<TCommand> cmds) {
        for (TCommand c : cmds) Enable(c);
    }

    // The range test comes first, as Bits may only be indexed below kSize.
    bool Has(TCommand c) const { return c >= kSize || Bits[c]; }
    // Higher codes are skipped because std::bitset::set throws for a position out of range.
    void Enable(TCommand c) {
        if (c < kSize) Bits.set(c);
    }
    // Has no effect on higher codes: after Disable(300), Has(300) is still true.
    void Disable(TCommand c) {
        if (c < kSize) Bits.reset(c);
    }
    void EnableAll() { Bits.set(); }
    // Looks only at codes 0..255; even an empty set answers true to Has(300).
    bool IsEmpty() const { return Bits.none(); }

    TCommandSet& operator+=(TCommand c) {
        Enable(c);
        return *this;
    }
    TCommandSet& operator-=(TCommand c) {
        Disable(c);
        return *this;
    }
    // Union: a command enabled in either set is enabled afterwards.
    TCommandSet& operator+=(const TCommandSet& s) {
        Bits |= s.Bits;
        return *this;
    }
    // Removes what s enables and keeps the rest: {cmCut, cmCopy} less {cmCopy, cmPaste} leaves
    // {cmCut}.
    TCommandSet& operator-=(const TCommandSet& s) {
        Bits &= ~s.Bits;
        return *this;
    }
    // Compares all 256 bits, so a caller can tell whether a change made any difference.
    friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

private:
    std::bitset<kSize> Bits;
};
