// Every colour role of the classic look, resolved through the owners'
// palettes as the views ask for them.
#include <gtest/gtest.h>

#include "tests/tv/tv_harness.h"
#include "tv/controls/collection.h"
#include "tv/controls/list_box.h"
#include "tv/core/dialog.h"
#include "tv/core/window.h"

using namespace tvtest;

namespace {

// A view that borrows another class's palette.
class TAs : public TView {
public:
    // One cell is enough: the view is asked for colours and its drawing is not looked at.
    TAs(TPalette p) : TView(TRect(0, 0, 1, 1)), P(p) {}
    // MapColor takes this palette as its first step and then goes on through the owners, so the
    // view gets the colours the real class would get in the same place.
    TPalette GetPalette() const override { return P; }
    TPalette P;
};

// One expected colour. The same palette and index can stand in two rows with different results, as
// the owner decides the rest: entry 1 of the frame palette is 0x17 in the blue window and 0x70 in
// the dialog.
struct Role {
    const char* name;
    TPalette palette;
    bool inDialog;  // else in a blue window
    // Counted from 1, as palette entries are.
    std::uint8_t index;
    // The attribute that reaches the screen: background in the high four bits, text colour in the
    // low four.
    std::uint8_t attr;
};

TEST(Palettes, TheClassicLook) {
    const Role roles[] = {
        {"desktop", palettes::Background, false, 1, 0x71},  // (resolved via the desktop below)
        {"blue frame passive", palettes::Frame, false, 1, 0x17},
        {"blue frame active", palettes::Frame, false, 3, 0x1F},
        {"blue frame icons", palettes::Frame, false, 5, 0x1A},
        {"blue window text", palettes::Scroller, false, 1, 0x1E},
        {"blue window scroll bar", palettes::ScrollBar, false, 1, 0x31},
        {"dialog frame passive", palettes::Frame, true, 1, 0x70},
        {"dialog frame active", palettes::Frame, true, 3, 0x7F},
        {"dialog frame icons", palettes::Frame, true, 5, 0x7A},
        {"static text", palettes::StaticText, true, 1, 0x70},
        {"label", palettes::Label, true, 1, 0x70},
        {"label of the focused view", palettes::Label, true, 2, 0x7F},
        {"label hot letter", palettes::Label, true, 3, 0x7E},
        {"button", palettes::Button, true, 1, 0x20},
        {"default button", palettes::Button, true, 2, 0x2B},
        {"focused button", palettes::Button, true, 3, 0x2F},
        {"disabled button", palettes::Button, true, 4, 0x78},
        {"button hot letter", palettes::Button, true, 5, 0x2E},
        {"button shadow", palettes::Button, true, 8, 0x70},
        {"input line", palettes::InputLine, true, 1, 0x1F},
        {"input line selection", palettes::InputLine, true, 3, 0x2F},
        {"input line arrows", palettes::InputLine, true, 4, 0x1A},
        {"list box", palettes::ListViewer, true, 1, 0x30},
        {"focused item, list focused", palettes::ListViewer, true, 3, 0x2F},
        {"focused item, list not focused", palettes::ListViewer, true, 4, 0x3E},
        {"dialog scroll bar", palettes::ScrollBar, true, 1, 0x31},
    };
    TFixture f(40, 12);
    // Both owners serve all the rows of the table; each row puts its view in and takes it out
    // again.
    TWindow* blue = Desktop->Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 6), "", 1));
    TDialog* gray = Desktop->Insert(std::make_unique<TDialog>(TRect(0, 0, 20, 6), ""));
    for (const Role& r : roles) {
        SCOPED_TRACE(r.name);
        // The desktop row is told by its name, as inDialog has no third value; renaming it would
        // send it to the blue window. The casts give the three branches one pointer type.
        TGroup* owner = std::string_view(r.name) == "desktop" ? static_cast<TGroup*>(Desktop)
                        : r.inDialog                          ? static_cast<TGroup*>(gray)
                                                              : static_cast<TGroup*>(blue);
        TView* v = owner->Insert(std::make_unique<TAs>(r.palette));
        // The casts to int make a failure print numbers rather than characters.
        EXPECT_EQ(int(v->MapColor(r.index)), int(r.attr));
        owner->Remove(v);
    }
    // Menus and the status line sit straight on the program.
    const std::pair<std::uint8_t, std::uint8_t> menu[] = {{1, 0x70}, {2, 0x78}, {3, 0x74}, {4, 0x20}, {6, 0x24}};
    // With the program itself as the owner, no window's or desktop's palette comes in between.
    for (auto [index, attr] : menu) {
        TView* v = f.App->Insert(std::make_unique<TAs>(palettes::MenuView));
        EXPECT_EQ(int(v->MapColor(index)), int(attr));
        f.App->Remove(v);
    }
    // An index past a palette's end shows as an error, not as garbage.
    TView* v = gray->Insert(std::make_unique<TAs>(palettes::Button));
    // The button palette ends at entry 8, the shadow, so 9 is the first index past it. 0 is an
    // error as well, since entries start at 1.
    EXPECT_EQ(v->MapColor(9), kErrorAttr);
    EXPECT_EQ(v->MapColor(0), kErrorAttr);
}

// A list box in a dialog is 0x30 with a 0x2F focus; in a window it takes other colours. In the
// blue window its plain items are 0x1E, the same as the window text in the table above.
TEST(Palettes, AListInAWindowHasTheWindowsTextAndAFocusBar) {
    struct Case {
        int Palette;
        std::uint8_t Normal, Focused;
    };
    const Case cases[] = {
        {wpBlueWindow, 0x1E, 0x71},
        {wpCyanWindow, 0x3E, 0x21},
        {wpGrayWindow, 0x70, 0x7F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Palette);
        // A new program for each palette, so that one window is on the desktop and has the focus.
        TFixture f(30, 10);
        auto* w = Desktop->Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 6), "L", 1));
        // Set before the script runs, so the screen that is read is drawn with it.
        w->Palette = c.Palette;
        // Inside the frame: 18 columns and 4 rows, one more than there are items.
        auto* list = w->Insert(std::make_unique<TListBox>(TRect(1, 1, 19, 5), 1, nullptr));
        auto items = std::make_unique<TCollection<std::string>>(3);
        for (const char* s : {"one", "two", "three"}) items->Insert(std::make_unique<std::string>(s));
        // The list takes over the collection and starts with its first item focused, which the
        // expected order below relies on.
        list->NewList(std::move(items));
        // The rows of the list: the focused first, then the others.
        std::vector<std::uint8_t> rows;
        // The desktop starts at screen row 1 and the list one row below the window's top, so the
        // three items are at rows 2 to 4. Column 3 lies inside the list, clear of the frame.
        f.Term.Then([&] {
            for (int y = 2; y <= 4; ++y) rows.push_back(f.Term.AttrAt(3, y));
        });
        RunScript(*f.App);
        // The focused item comes first because rows is filled from the top down.
        EXPECT_EQ(rows, (std::vector<std::uint8_t>{c.Focused, c.Normal, c.Normal}));
    }
}

}  // namespace
