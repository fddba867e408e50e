// Resizing the screen: whatever sizes come in between, the return to the
// first size shows the very same screen where every window was wholly on
// it; after each size a window that would lie outside the desktop comes
// back inside as far as its size allows, dialogs keep their size and are
// clipped, and the modal dialog is drawn where there is room.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/tv/menu_app.h"
#include "tv/controls/button.h"
#include "tv/controls/input_line.h"
#include "tv/controls/label.h"
#include "tv/controls/message_box.h"
#include "tv/controls/static_text.h"
#include "tv/core/dialog.h"
#include "tv/core/window.h"

using namespace tvtest;

namespace {

using TSizes = std::vector<TPoint>;

std::vector<TStatusDef> Keys() {
    return {NewStatusDef(0, 0xFFFF, NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit),
                         NewStatusKey("~F10~ Menu", kbF10, cmMenu))};
}

// A program laid out as the demo is: a menu bar, a status line and two
// text windows on an 80 x 25 screen.
struct TScreenFixture : TMenuFixture {
    TScreenFixture() : TMenuFixture(80, 25, SampleMenu, Keys) {
        for (const TRect& r : {TRect(1, 1, 41, 11), TRect(34, 11, 78, 22)}) {
            auto w = std::make_unique<TWindow>(r, "Window", short(Windows.size() + 1));
            TRect t = w->GetExtent();
            t.Grow(-2, -1);
            w->Insert(std::make_unique<TStaticText>(t, std::string(300, 'x')))->GrowMode = gfGrowHiX | gfGrowHiY;
            Windows.push_back(App->InsertWindow(std::move(w)));
        }
    }
    void Through(const TSizes& sizes) {
        for (TPoint s : sizes) Term.Resize(s.x, s.y);
        Term.Resize(80, 25);
    }
    std::vector<TWindow*> Windows;
};

// The form of the demo: three labelled input lines, OK and Cancel, centred.
std::unique_ptr<TDialog> MakeForm() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 46, 13), "Form");
    d->Options |= ofCentered;
    for (int y = 2; y <= 6; y += 2) {
        auto* line = d->Insert(std::make_unique<TInputLine>(TRect(17, y, 42, y + 1), 30));
        d->Insert(std::make_unique<TLabel>(TRect(2, y, 16, y + 1), "~F~ield", line));
    }
    d->Insert(std::make_unique<TButton>(TRect(9, 9, 21, 11), "O~K~", cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(24, 9, 36, 11), "~C~ancel", cmCancel, bfNormal));
    d->SelectNext(false);
    return d;
}

TSizes Storm() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> w(0, 120), h(0, 40);
    TSizes s;
    for (int i = 0; i < 30; ++i) s.push_back({w(random), h(random)});
    return s;
}

const std::vector<std::pair<const char*, TSizes>> kSequences = {
    {"1x1", {{1, 1}}},   {"80x2", {{80, 2}}}, {"40x12", {{40, 12}}},
    {"20x5", {{20, 5}}}, {"10x3", {{10, 3}}}, {"60x12", {{60, 12}}},
    {"0x0", {{0, 0}}},   {"storm", Storm()},  {"wider", {{120, 40}, {81, 26}}},
};

TEST(Resize, WindowsComeBackWhereTheyWereAfterAnySizes) {
    for (const auto& [name, sizes] : kSequences) {
        SCOPED_TRACE(name);
        TScreenFixture f;
        const std::vector<TRect> bounds = {f.Windows[0]->GetBounds(), f.Windows[1]->GetBounds()};
        TScreenBuffer before, after;
        f.Term.Then([&] { before = f.Term.Grid(); });
        f.Through(sizes);
        f.Term.Then([&] { after = f.Term.Grid(); });
        f.Run();
        EXPECT_EQ(f.Windows[0]->GetBounds(), bounds[0]);
        EXPECT_EQ(f.Windows[1]->GetBounds(), bounds[1]);
        EXPECT_TRUE(after.Cells == before.Cells);
    }
}

TEST(Resize, AModalDialogKeepsItsLayoutAndStillTakesTheKeys) {
    for (const auto& [name, sizes] : kSequences) {
        SCOPED_TRACE(name);
        TScreenFixture f;
        auto d = MakeForm();
        TView* cancel = d->Views()[d->Views().size() - 1].get();
        TScreenBuffer before, after;
        f.Term.Then([&] { before = f.Term.Grid(); });
        f.Through(sizes);
        f.Term.Then([&] { after = f.Term.Grid(); });
        // Tab goes through the three fields and OK to Cancel, on the screen.
        for (int i = 0; i < 4; ++i) f.Term.Key(kbTab);
        f.Term.Then([&] { EXPECT_EQ(d->Current, cancel); }).Key(kbEnter);
        EXPECT_EQ(ExecScript(d.get()), cmCancel);
        EXPECT_EQ(d->GetBounds(), TRect(17, 5, 63, 18));
        EXPECT_TRUE(after.Cells == before.Cells);
    }
}

TEST(Resize, OnASmallerScreenADialogIsClippedNotShrunkAndStaysInSight) {
    struct Case {
        TPoint Screen;
        TRect Bounds;  // in the desktop
        int TitleRow;  // on the screen
    };
    const Case cases[] = {
        {{60, 12}, TRect(7, 0, 53, 13), 1},   // the buttons' top row still shows
        {{20, 5}, TRect(-13, 0, 33, 13), 1},  // centred across: the title shows
        {{10, 3}, TRect(-18, 0, 28, 13), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Screen.x << "x" << c.Screen.y);
        TScreenFixture f;
        auto d = MakeForm();
        std::string title;
        TRect bounds;
        f.Term.Resize(c.Screen.x, c.Screen.y).Then([&] {
            bounds = d->GetBounds();
            title = f.Term.Row(c.TitleRow);
        });
        ExecScript(d.get());
        EXPECT_EQ(bounds, c.Bounds);
        EXPECT_NE(title.find("Form"), std::string::npos) << title;
    }
    TScreenFixture f;
    auto d = MakeForm();
    std::string buttons;
    f.Term.Resize(60, 12).Then([&] { buttons = f.Term.Row(10); });
    ExecScript(d.get());
    EXPECT_NE(buttons.find("OK"), std::string::npos) << buttons;
    EXPECT_NE(buttons.find("Cancel"), std::string::npos) << buttons;
}

TEST(Resize, AMessageBoxIsDrawnOnATinyScreenAndWholeAgainAfterwards) {
    const std::string_view text = "\x03Go on?";
    // Opened at 80 x 25: the screen to compare with.
    TScreenBuffer whole;
    {
        TScreenFixture f;
        f.Term.Then([&] { whole = f.Term.Grid(); }).Key(kbEsc);
        MessageBox(text, mfConfirmation | mfOKCancel);
    }
    for (bool openSmall : {false, true}) {
        SCOPED_TRACE(openSmall ? "opened at 25x7" : "opened at 80x25");
        TScreenFixture f;
        if (openSmall) {
            f.Term.Resize(25, 7);
            f.Run();  // the script ends with the program on the small screen
        } else {
            f.Term.Resize(25, 7);
        }
        std::vector<std::string> small;
        TScreenBuffer back;
        f.Term.Then([&] { small = f.Term.Rows(); })
            .Resize(80, 25)
            .Then([&] { back = f.Term.Grid(); })
            .Key(kbTab)
            .Key(kbEnter);
        // Tab reaches Cancel and Enter presses it.
        EXPECT_EQ(MessageBox(text, mfConfirmation | mfOKCancel), cmCancel);
        ASSERT_EQ(small.size(), 7u);
        EXPECT_NE(small[1].find(" Confirm "), std::string::npos) << small[1];
        EXPECT_NE(small[3].find("Go on?"), std::string::npos) << small[3];
        EXPECT_TRUE(back.Cells == whole.Cells);
    }
}

TEST(Resize, NoWindowOrDialogEndsUpOutOfReach) {
    TScreenFixture f;
    // The user has pushed a window mostly off to the right; a dialog sits in
    // the bottom right corner; a window was put above the desktop.
    TWindow* pushed = f.Windows[1];
    pushed->MoveTo(70, 5);
    auto* dialog = Desktop->Insert(std::make_unique<TDialog>(TRect(50, 14, 78, 21), "Corner"));
    auto* above = Desktop->Insert(std::make_unique<TWindow>(TRect(10, -4, 40, 4), "Above", 3));
    const TRect pushedHome = pushed->GetBounds(), dialogHome = dialog->GetBounds();
    auto titleCells = [](const TView* v) {
        int n = 0;
        for (int x = 0; x < v->Size.x; ++x) n += v->IsCellVisible(x, 0) ? 1 : 0;
        return n;
    };
    f.Term.Resize(40, 12).Then([&] {
        // The dialog was on the desktop and fits: it is wholly on it again.
        EXPECT_EQ(dialog->GetBounds(), TRect(12, 3, 40, 10));
        for (const TView* v : {(const TView*)pushed, (const TView*)above}) {
            EXPECT_GE(v->Origin.y, 0);
            EXPECT_GE(titleCells(v), 8);
        }
    });
    // Back at the first size the dialog is home again; the window pushed off
    // to the right comes wholly onto the desktop, its size kept.
    f.Term.Resize(80, 25).Then([&] {
        EXPECT_EQ(dialog->GetBounds(), dialogHome);
        EXPECT_EQ(pushed->GetBounds(), TRect(36, 5, 80, 16));
        EXPECT_EQ(pushed->Size, pushedHome.b - pushedHome.a);
        EXPECT_EQ(above->GetBounds(), TRect(10, 0, 40, 8));
    });
    f.Run();
}

// A dialog with a button on its last framed row, as the selection windows
// have.
TDialog* InsertButtoned(TRect r, std::string_view title) {
    auto d = std::make_unique<TDialog>(r, title);
    const TPoint s = d->Size;
    d->Insert(std::make_unique<TButton>(TRect(2, s.y - 3, 14, s.y - 1), "~C~lose", cmCancel, bfNormal));
    return Desktop->Insert(std::move(d));
}

TEST(Resize, ADialogDraggedOffTheBottomComesBackOntoTheDesktopWithItsButton) {
    const std::vector<std::pair<const char*, TSizes>> cases = {
        {"shrinks and grows back", {{80, 25}, {120, 40}}},
        {"grows only", {{130, 45}}},
        {"shrinks only", {{80, 25}}},
        {"taller, then tiny", {{120, 60}, {30, 6}, {120, 40}}},
    };
    for (const auto& [name, sizes] : cases) {
        SCOPED_TRACE(name);
        TScreenFixture f;
        f.Term.Resize(120, 40);
        f.Run();
        // On the large screen one dialog is dragged down until only its title
        // and a few rows show; another sits wholly on the desktop.
        TDialog* low = InsertButtoned(TRect(30, 30, 70, 44), "Low");
        TDialog* fits = InsertButtoned(TRect(2, 2, 32, 12), "Fits");
        low->MoveTo(40, 34);
        for (TPoint s : sizes) {
            f.Term.Resize(s.x, s.y).Then([&, s] {
                const TPoint desk = Desktop->Size;
                SCOPED_TRACE(testing::Message() << s.x << "x" << s.y);
                for (const TDialog* d : {low, fits}) {
                    EXPECT_EQ(d->Size, TPoint({d == low ? 40 : 30, d == low ? 14 : 10}));
                    if (d->Size.x <= desk.x) {
                        EXPECT_GE(d->Origin.x, 0);
                        EXPECT_LE(d->Origin.x + d->Size.x, desk.x);
                    } else {
                        EXPECT_EQ(d->Origin.x, 0);
                    }
                    if (d->Size.y <= desk.y) {
                        EXPECT_GE(d->Origin.y, 0);
                        EXPECT_LE(d->Origin.y + d->Size.y, desk.y);
                    } else {
                        EXPECT_EQ(d->Origin.y, 0);
                    }
                }
                // Where it fits, the one that fitted stays put.
                if (desk.x >= 32 && desk.y >= 12) {
                    EXPECT_EQ(fits->GetBounds(), TRect(2, 2, 32, 12));
                }
            });
        }
        std::vector<std::string> rows;
        f.Term.Then([&] { rows = f.Term.Rows(); });
        f.Run();
        // The button's row is on the screen (the desktop starts below the menu bar).
        const int buttonRow = 1 + low->Origin.y + low->Size.y - 3;
        ASSERT_LT(std::size_t(buttonRow), rows.size());
        EXPECT_NE(rows[std::size_t(buttonRow)].find("Close"), std::string::npos) << rows[std::size_t(buttonRow)];
    }
}

TEST(Resize, ARelativeGrowModeFromANothingSizedOwnerStaysPut) {
    TGroup g(TRect(0, 0, 0, 0));
    auto* v = g.Insert(std::make_unique<TView>(TRect(2, 1, 30, 9)));
    v->GrowMode = gfGrowAll | gfGrowRel;
    g.ChangeBounds(TRect(0, 0, 80, 23));
    EXPECT_EQ(v->GetBounds(), TRect(2, 1, 30, 9));
    // From a real size it scales, and scales back exactly.
    g.ChangeBounds(TRect(0, 0, 40, 46));
    EXPECT_EQ(v->GetBounds(), TRect(1, 2, 15, 18));
    g.ChangeBounds(TRect(0, 0, 80, 23));
    EXPECT_EQ(v->GetBounds(), TRect(2, 1, 30, 9));
}

TEST(Resize, WhatTheUserMovesOnASmallScreenIsTheNewPlace) {
    TScreenFixture f;
    TWindow* w = f.Windows[0];
    f.Term.Resize(40, 12).Then([&] { w->MoveTo(4, 2); }).Resize(80, 25);
    f.Run();
    // Moved at 40 x 10: (4, 2, 24, 8) there, twice that at 80 x 23.
    EXPECT_EQ(w->GetBounds(), TRect(8, 5, 48, 18));
}

}  // namespace
