// Shared pieces of the control tests: attribute legends and a dialog on a
// small headless screen.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/tv/tv_harness.h"
#include "tv/core/dialog.h"

namespace ctltest {

// Letters for the attributes of the classic look that the controls use.
inline const std::map<std::uint8_t, char> kLegend = {
    {0x71, '.'},  // desktop
    {0x7F, 'D'},  // active dialog frame
    {0x7A, 'I'},  // frame icons
    {0x70, 'd'},  // dialog inside
    {0x08, 's'},  // shadow
    {0x1F, 'T'},  // input line text
    {0x2F, 'F'},  // selected text, focused list item
    {0x1A, 'a'},  // input line arrows
    {0x30, 'L'},  // list
    {0x3E, 'e'},  // focused item of a list that is not focused
    {0x31, 'b'},  // scroll bar, list divider
    {0x07, ' '},  // screen outside the desktop
};

// A program on a w x h screen with a dialog of the given bounds in its
// desktop (modeless, so a script runs through the program's own loop).
struct TDialogFixture {
    tvtest::TFixture F;
    TDialog* Dlg;

    TDialogFixture(int w, int h, TRect bounds) : F(w, h) {
        Dlg = Desktop->Insert(std::make_unique<TDialog>(bounds, ""));
    }
    THeadlessTerminal& Term() { return F.Term; }
    const THeadlessTerminal& Term() const { return F.Term; }
    std::vector<std::string> Rows() const { return F.Term.Rows(); }
    std::vector<std::string> Attrs() const { return F.Term.AttrRows(kLegend); }
    void Run() { tvtest::RunScript(*F.App); }
};

}  // namespace ctltest
