// List viewers and list boxes: keys in one and several columns, drawing and
// the focused item's colours, the mouse and the wheel, cmListItemSelected,
// the scroll bar link, lists handed over and freed, data transfer.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "tests/tv/controls_support.h"
#include "tv/controls/input_line.h"
#include "tv/controls/list_box.h"
#include "tv/controls/scroll_bar.h"

using namespace tvtest;
using namespace ctltest;

namespace {

// Checks list boxes and viewers in two ways. Some tests call a box that has no owner, passing it
// single events and reading its fields at once. The others queue input and checkpoints on a
// headless terminal and play them with Run, so their expectations sit in callbacks that fire
// between the inputs. Focused and TopItem are mostly checked as a pair, since a move can change
// the focus, the page or both. Item texts end in their index, so a drawn row shows which items are
// on the page.
std::unique_ptr<TStringCollection> Items(int n, const char* prefix = "a") {
    auto list = std::make_unique<TStringCollection>();
    for (int i = 0; i < n; ++i)
        list->Insert(std::make_unique<std::string>(std::string(prefix).append(std::to_string(i))));
    return list;
}

// Counts the lists that are destroyed.
struct TCountedList : TCollection<std::string> {
    // Fills the list with n items, "x0", "x1" and so on, so that the focus and range checks have
    // something to count.
    explicit TCountedList(int& deaths, int n = 2) : Deaths(deaths) {
        for (int i = 0; i < n; ++i) Insert(std::make_unique<std::string>(std::string("x").append(std::to_string(i))));
    }
    // Adds one for each list destroyed, so a list freed too early or left unfreed shows up as a
    // wrong count.
    ~TCountedList() override { ++Deaths; }
    // Refers to the test's own counter, which must outlive the list because the destructor writes
    // to it. The tests declare the counter before the box, and locals are destroyed in reverse
    // order.
    int& Deaths;
};

// Records the cmListItemSelected broadcasts that reach it.
struct TSelectionProbe : TView {
    // The empty rectangle keeps the probe off the drawn dialog. Broadcasts are added to the mask
    // so that they get through to HandleEvent.
    TSelectionProbe() : TView(TRect(0, 0, 0, 0)) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
        // Stores the sender taken from infoPtr and leaves the event uncleared, so other views can
        // still see it.
        if (e.what == evBroadcast && e.message.command == cmListItemSelected) From.push_back(e.message.infoPtr);
    }
    // Senders in order of arrival, repeats included. It is not emptied between checkpoints, so a
    // later check expects the earlier entries too.
    std::vector<void*> From;
};

// Tells whether the view took the key: a handled event comes back as evNothing, while one left for
// the owner keeps its type.
bool Press(TView& v, TKeyCode code) {
    TEvent e = TEvent::Key(code);
    v.HandleEvent(e);
    return e.what == evNothing;
}

// One row of the key table. The keys are pressed in order on a fresh box with the focus and page
// at 0; Focused and Top are the values expected after the last key.
struct KeyCase {
    const char* Name;
    int Cols, Height, Count;
    std::vector<TKeyCode> Keys;
    int Focused, Top;
};

// Tests are named by the case; print the case by its name too, not as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.Name; }

// The low byte is the control character, the letter's place in the alphabet: X is the 24th letter,
// hence 0x18. In the table's WordStar row Ctrl+C pages to 4, Ctrl+X steps to 5, Ctrl+E goes back
// to 4 and Ctrl+R pages up to 0.
const TKeyCode kCtrlX = 0x2D18, kCtrlE = 0x1205, kCtrlC = 0x2E03, kCtrlR = 0x1312;

// A page holds Cols * Height items, and Left and Right step by Height. One column scrolls just far
// enough: PgDn from 0 with height 4 focuses 4 and puts 1 on top. Several columns scroll by whole
// columns, so the top stays a multiple of Height: in 2 columns of 3, focusing 9 puts 6 on top,
// with 9 heading the second column.
const std::vector<KeyCase> kKeyCases = {
    {"Down moves one", 1, 4, 10, {kbDown}, 1, 0},
    {"Down past the page scrolls by one", 1, 4, 10, {kbDown, kbDown, kbDown, kbDown}, 4, 1},
    {"Up stops at the first", 1, 4, 10, {kbUp}, 0, 0},
    {"Down stops at the last", 1, 4, 3, {kbDown, kbDown, kbDown}, 2, 0},
    {"PgDn moves a page down", 1, 4, 10, {kbPgDn}, 4, 1},
    {"PgDn twice", 1, 4, 10, {kbPgDn, kbPgDn}, 8, 5},
    {"PgDn stops at the last", 1, 4, 10, {kbPgDn, kbPgDn, kbPgDn}, 9, 6},
    {"PgUp moves a page up", 1, 4, 10, {kbCtrlPgDn, kbPgUp}, 5, 5},
    {"Ctrl+PgDn goes to the last", 1, 4, 10, {kbCtrlPgDn}, 9, 6},
    {"Ctrl+PgUp goes to the first", 1, 4, 10, {kbCtrlPgDn, kbCtrlPgUp}, 0, 0},
    {"End goes to the bottom of the page", 1, 4, 10, {kbDown, kbEnd}, 3, 0},
    {"End in a short list goes to the last", 1, 4, 3, {kbEnd}, 2, 0},
    {"Home goes to the top of the page", 1, 4, 10, {kbCtrlPgDn, kbUp, kbHome}, 6, 6},
    {"WordStar keys", 1, 4, 10, {kCtrlC, kCtrlX, kCtrlE, kCtrlR}, 0, 0},
    {"Right moves a column", 2, 3, 10, {kbRight}, 3, 0},
    {"Right past the page scrolls by a column", 2, 3, 10, {kbRight, kbRight}, 6, 3},
    {"Left stops at the first", 2, 3, 10, {kbLeft}, 0, 0},
    {"Down runs on into the next column", 2, 3, 10, {kbDown, kbDown, kbDown, kbDown}, 4, 0},
    {"PgDn in columns moves a page", 2, 3, 10, {kbPgDn}, 6, 3},
    {"Ctrl+PgDn in columns", 2, 3, 10, {kbCtrlPgDn}, 9, 6},
    {"End in columns is the last of the page", 2, 3, 10, {kbEnd}, 5, 0},
    {"keys in an empty list do nothing", 1, 4, 0, {kbDown, kbCtrlPgDn, kbEnd}, 0, 0},
};

class ListKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ListKeys, MoveTheFocusAndThePage) {
    const KeyCase& c = GetParam();
    TListBox box(TRect(0, 0, 20, c.Height), c.Cols, nullptr);
    box.NewList(Items(c.Count));
    // A key counts as taken even when nothing moves, as with Up on the first item or any key of
    // the empty list case.
    for (TKeyCode k : c.Keys) EXPECT_TRUE(Press(box, k));
    EXPECT_EQ(box.Focused, c.Focused);
    EXPECT_EQ(box.TopItem, c.Top);
}

// Test names may hold only letters, digits and underscores, so "Ctrl+PgDn in columns" becomes
// Ctrl_PgDn_in_columns. Names must still differ after this change. The cast matters because
// isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Table, ListKeys, ::testing::ValuesIn(kKeyCases), [](const auto& test) {
    std::string n;
    for (const char* p = test.param.Name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

TEST(ListBox, LeavesOtherKeysToItsOwner) {
    TListBox box(TRect(0, 0, 20, 4), 1, nullptr);
    box.NewList(Items(5));
    // Left and Right belong to the owner only because this box has one column; the key table shows
    // them taken when there are two.
    for (TKeyCode k : {kbLeft, kbRight, kbEnter, kbTab, kbEsc, TKeyCode(0x2064), kbAltX})
        EXPECT_FALSE(Press(box, k)) << std::hex << k;
    // Space passes by too while there is nothing to choose.
    box.NewList(nullptr);
    EXPECT_FALSE(Press(box, kbSpace));
}

TEST(ListBox, WheelMovesThePageAndTheFocusTogether) {
    TListBox box(TRect(0, 0, 20, 4), 1, nullptr);
    box.NewList(Items(10));
    // Starts the focus one below the top, so that the two numbers can be told apart as they move.
    box.FocusItemNum(1);
    // Sends one wheel event of d notches, checks that it was taken, and returns the top item and
    // the focus in that order.
    auto wheel = [&](int d) {
        TEvent e;
        e.what = evMouseWheel;
        e.mouse.wheel = d;
        box.HandleEvent(e);
        EXPECT_EQ(e.what, evNothing);
        return std::pair{box.TopItem, box.Focused};
    };
    // A notch moves both by three: top 0 to 3, focus 1 to 4.
    EXPECT_EQ(wheel(1), (std::pair{3, 4}));
    EXPECT_EQ(wheel(1), (std::pair{6, 7}));
    EXPECT_EQ(wheel(1), (std::pair{6, 9}));  // the page is at the end; the focus goes on
    EXPECT_EQ(wheel(-1), (std::pair{3, 6}));
    // Two notches back are six items. Top 3 and focus 6 both end at 0, the top being held there
    // rather than going negative.
    EXPECT_EQ(wheel(-2), (std::pair{0, 0}));
}

TEST(ListBox, NewListFreesTheOldListAndNullEmptiesTheBox) {
    int deaths = 0;
    {
        // The inner scope destroys the box before the last count is checked.
        TListBox box(TRect(0, 0, 20, 4), 1, nullptr);
        box.NewList(std::make_unique<TCountedList>(deaths, 5));
        box.FocusItemNum(4);
        box.NewList(std::make_unique<TCountedList>(deaths, 2));
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(box.Range, 2);
        // The focus was on item 4 of the old list; a new list starts again from the first item.
        EXPECT_EQ(box.Focused, 0);
        EXPECT_EQ(box.TopItem, 0);
        box.NewList(nullptr);
        EXPECT_EQ(deaths, 2);
        EXPECT_EQ(box.Range, 0);
        EXPECT_EQ(box.List(), nullptr);
        // With no list held, asking for a text gives an empty string.
        EXPECT_EQ(box.GetText(0, 10), "");
        box.NewList(std::make_unique<TCountedList>(deaths, 1));
    }
    EXPECT_EQ(deaths, 3);  // the box frees the list it holds
}

TEST(ListBox, GetTextCutsToMaxLenAndIsEmptyOutsideTheList) {
    TListBox box(TRect(0, 0, 20, 4), 1, nullptr);
    box.NewList(Items(3, "line"));
    EXPECT_EQ(box.GetText(1, 255), "line1");
    // The limit counts characters: "line1" cut to 3 is "lin".
    EXPECT_EQ(box.GetText(1, 3), "lin");
    // With three items the last index is 2, so 3 is the first one outside.
    EXPECT_EQ(box.GetText(3, 255), "");
    EXPECT_EQ(box.GetText(-1, 255), "");
}

TEST(ListBox, DataIsTheListAndTheFocusedItem) {
    int deaths = 0;
    TListBox box(TRect(0, 0, 20, 4), 1, nullptr);
    EXPECT_EQ(box.DataSize(), sizeof(TListBoxRec));
    // The record carries a plain pointer, and SetData hands the list over: from then on the box
    // frees it, as the count shows when another list replaces it.
    TListBoxRec in{new TCountedList(deaths, 4), 2};
    box.SetData(&in);
    EXPECT_EQ(box.List(), in.Items);
    EXPECT_EQ(box.Focused, 2);
    TListBoxRec out;
    // GetData copies the pointer out but the box goes on holding the list, so the caller must not
    // delete it.
    box.GetData(&out);
    EXPECT_EQ(out.Items, in.Items);
    EXPECT_EQ(out.Selection, 2);
    // The same list back (a dialog's data moved out and in again) is kept.
    out.Selection = 3;
    // The pointer equals the one already held. Freeing the old list first would leave the box with
    // a dead one, hence the check that no list has died.
    box.SetData(&out);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(box.Focused, 3);
    // Selection 5 is past the end of a list of one, so the focus lands on item 0.
    TListBoxRec other{new TCountedList(deaths, 1), 5};
    box.SetData(&other);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(box.Focused, 0);
}

TEST(ListViewer, SetRangeKeepsTheFocusAndThePageInside) {
    TListBox box(TRect(0, 0, 20, 4), 1, nullptr);
    box.NewList(Items(20));
    box.FocusItemNum(15);
    // Only the range shrinks; the list still holds 20 strings. Focus 15 must drop to 4, the new
    // last item.
    box.SetRange(5);
    EXPECT_EQ(box.Focused, 4);
    // Together the two bounds put the top between 1 and 4, so the page of four rows still shows
    // item 4.
    EXPECT_LE(box.TopItem, 4);
    EXPECT_GE(box.TopItem + 4, 5);
}

// A viewer of numbered lines, shifted by a horizontal bar.
struct TNumberedViewer : TListViewer {
    TNumberedViewer(const TRect& r, TScrollBar* h) : TListViewer(r, 1, h, nullptr) { SetRange(3); }
    // Returns the text from its first character and knows nothing of the bar; the viewer does the
    // shifting.
    std::string GetText(int item, int maxLen) override {
        return ("line-" + std::to_string(item) + "-end").substr(0, std::size_t(maxLen));
    }
};

TEST(ListViewer, TheHorizontalBarShiftsTheTexts) {
    TDialogFixture fx(14, 7, TRect(0, 0, 12, 5));
    TScrollBar* h = fx.Dlg->Insert(std::make_unique<TScrollBar>(TRect(1, 4, 11, 5)));
    TNumberedViewer* v = fx.Dlg->Insert(std::make_unique<TNumberedViewer>(TRect(1, 1, 9, 4), h));
    // The viewer set the bar's page step to its own width, 9 - 1 = 8.
    EXPECT_EQ(h->PgStep, 8);
    // Gives the bar room to move, 0 to 20, and passes both steps back unchanged.
    h->SetParams(0, 0, 20, h->PgStep, h->ArStep);
    fx.Term().Then([&] { EXPECT_EQ(fx.Term().Row(3), "║ line-1-  ║░░"); });
    // The dialog's top is on screen row 1, so the bar's right arrow, at (10, 4) in the dialog, is
    // clicked at (10, 5). Three clicks make the value 3, and "line-0-end" loses its first three
    // characters.
    fx.Term().Click(10, 5).Click(10, 5).Click(10, 5).Then([&] {
        EXPECT_EQ(h->Value, 3);
        EXPECT_EQ(fx.Term().Row(2), "║ e-0-end  ║░░");
        EXPECT_EQ(fx.Term().Row(3), "║ e-1-end  ║░░");
        EXPECT_EQ(fx.Dlg->Current, v);
    });
    fx.Run();
}

// On a screen: 18 x 8, a dialog with a two-column list of three rows, its
// scroll bar, and an input line to take the focus elsewhere.
struct ListScreen : ::testing::Test {
    // Members are built in the order declared: the dialog must exist before anything is inserted
    // into it, and the bar before the box that is given it.
    TDialogFixture Fx{18, 8, TRect(0, 0, 16, 6)};
    TInputLine* Line = Fx.Dlg->Insert(std::make_unique<TInputLine>(TRect(1, 4, 14, 5), 10));
    TScrollBar* Bar = Fx.Dlg->Insert(std::make_unique<TScrollBar>(TRect(14, 1, 15, 4)));
    TListBox* Box = Fx.Dlg->Insert(std::make_unique<TListBox>(TRect(1, 1, 14, 4), 2, Bar));
    TSelectionProbe* Probe = Fx.Dlg->Insert(std::make_unique<TSelectionProbe>());
    // Seven items are one more than a page of 2 x 3, so the list can scroll by one column.
    void SetUp() override { Box->NewList(Items(7)); }
    // Takes a screen row. The dialog starts on row 1, so the list fills rows 2 to 4.
    std::string Attr(int y) const { return Fx.Term().AttrRow(y, kLegend); }
};

TEST_F(ListScreen, DrawsColumnsAndTheFocusedItemInBothStates) {
    auto& t = Fx.Term();
    t.Then([&] {
        EXPECT_EQ(Fx.Rows(), (std::vector<std::string>{
                                 "                  ",
                                 "╔═[■]══════════╗░░",
                                 "║ a0   │ a3   ▲║░░",
                                 "║ a1   │ a4   ■║░░",
                                 "║ a2   │ a5   ▼║░░",
                                 "║              ║░░",
                                 "╚══════════════╝░░",
                                 "                  ",
                             }));
        // F marks the focused item while the list is the current control, L the other cells of the
        // list.
        EXPECT_EQ(Fx.Attrs(), (std::vector<std::string>{
                                  "                  ",
                                  "DDDIDDDDDDDDDDDD..",
                                  "DFFFFFFbLLLLLLbDss",
                                  "DLLLLLLbLLLLLLbDss",
                                  "DLLLLLLbLLLLLLbDss",
                                  "DTTTTTTTTTTTTTDDss",
                                  "DDDDDDDDDDDDDDDDss",
                                  "                  ",
                              }));
        EXPECT_FALSE(t.CursorVisible);
    });
    // Another control focused: the focused item keeps a colour of its own.
    t.Key(kbTab).Then([&] { EXPECT_EQ(Attr(2), "DeeeeeebLLLLLLbDss"); });
    // The second Tab returns from the input line to the list, and Right steps one column of three,
    // from item 0 to item 3.
    t.Key(kbTab).Key(kbRight).Then([&] { EXPECT_EQ(Attr(2), "DLLLLLLbFFFFFFbDss"); });
    // Item 6 is focused and the page starts at 3, so item 6 takes the place item 3 had and the
    // colours match the previous check. The bar holds the focused index, 6, not the top item.
    t.Key(kbCtrlPgDn).Then([&] {
        EXPECT_EQ(t.Row(2), "║ a3   │ a6   ▲║░░");
        EXPECT_EQ(t.Row(4), "║ a5   │      ▼║░░");
        EXPECT_EQ(Attr(2), "DLLLLLLbFFFFFFbDss");
        EXPECT_EQ(Bar->Value, 6);
    });
    Fx.Run();
}

TEST_F(ListScreen, AnEmptyListSaysSo) {
    Box->NewList(nullptr);
    Fx.Term().Then([&] {
        // The text is cut to the column: six cells take a leading space and five characters.
        EXPECT_EQ(Fx.Term().Row(2), "║ <empt│      ▲║░░");
        EXPECT_EQ(Attr(2), "DLLLLLLbLLLLLLbDss");
    });
    Fx.Run();
}

TEST_F(ListScreen, ClickFocusesDoubleClickAndSpaceAnnounceTheChoice) {
    auto& t = Fx.Term();
    // Tab moves to the input line first, so the click has to bring the focus back. Screen row 3 is
    // the list's second row, and x = 10 lies in the second column: 3 + 1 = item 4.
    t.Key(kbTab).Click(10, 3).Then([&] {
        EXPECT_EQ(Fx.Dlg->Current, Box);  // the click also focused the list
        EXPECT_EQ(Box->Focused, 4);
        // A single click moves the focus without announcing a choice.
        EXPECT_TRUE(Probe->From.empty());
    });
    t.DoubleClick(2, 4).Then([&] {
        EXPECT_EQ(Box->Focused, 2);
        // A double click gives exactly one broadcast, sent in the box's name.
        EXPECT_EQ(Probe->From, (std::vector<void*>{Box}));
    });
    t.Key(kbUp).Key(kbSpace).Then([&] {
        EXPECT_EQ(Box->Focused, 1);
        EXPECT_EQ(Probe->From, (std::vector<void*>{Box, Box}));
    });
    // A click below the last item focuses the last.
    t.Key(kbCtrlPgUp).Key(kbCtrlPgDn).Click(10, 4).Then([&] { EXPECT_EQ(Box->Focused, 6); });
    Fx.Run();
}

TEST_F(ListScreen, DraggingBeyondTheEdgeStepsWithTheAutoRepeat) {
    auto& t = Fx.Term();
    // Held right of the list: every fourth repeat moves a column on;
    // repeats come at 400 ms, then every 50.
    t.MouseDown(2, 2).MouseMove(2, 3).Then([&] { EXPECT_EQ(Box->Focused, 1); });
    // In 550 ms the repeats come at 400, 450, 500 and 550. The fourth moves one column of three,
    // from item 1 to item 4.
    t.MouseMove(16, 3).Wait(550).MouseUp(16, 3).Then([&] { EXPECT_EQ(Box->Focused, 4); });
    Fx.Run();
}

TEST_F(ListScreen, TheWheelOverTheListScrollsByAColumn) {
    Fx.Term().Wheel(4, 3, 1).Then([&] {
        EXPECT_EQ(Box->TopItem, 3);
        EXPECT_EQ(Box->Focused, 3);
        EXPECT_EQ(Fx.Term().Row(2), "║ a3   │ a6   ▲║░░");
    });
    Fx.Run();
}

TEST_F(ListScreen, TheScrollBarFollowsTheFocusAndMovesIt) {
    auto& t = Fx.Term();
    // Moving the focus in the list also moves the bar; the click below tests the opposite
    // direction, where value 2 plus a step of 3 focuses item 5.
    t.Key(kbDown).Key(kbDown).Then([&] { EXPECT_EQ(Bar->Value, 2); });
    // The bar's down arrow: a column on (its arrow step in a list of
    // columns), and the list is focused again.
    t.Key(kbTab).Click(14, 4).Then([&] {
        EXPECT_EQ(Box->Focused, 5);
        EXPECT_EQ(Fx.Dlg->Current, Box);
    });
    Fx.Run();
}

}  // namespace
