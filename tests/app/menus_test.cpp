// The menu bar and the status line: every item and key with its command,
// help context and hint, what is drawn, and the progress hint.
#include <gtest/gtest.h>

#include "app/gear_commands.h"
#include "app/gear_menus.h"
#include "app/gear_texts.h"
#include "app/hints.h"
#include "app/program_hosts.h"
#include "tests/app/gear_fixture.h"
#include "tv/core/window.h"

using namespace apptest;

namespace {

// One row of a flattened menu. The text type is a parameter because the expected table can hold
// views of literals, while rows read from a menu own their text as std::string and so do not
// depend on the menu's lifetime.
template <class Str>
struct TItemRowOf {
    std::string Path;  // "2.5": submenu 2, item 5; "2": the submenu itself
    Str Name, Param;
    TKeyCode Key;
    TCommand Command;
    THelpCtx HelpCtx;
};
using TItemRow = TItemRowOf<std::string>;

// Walks the bar depth first: each top item gives a row, followed at once by the items of its
// submenu. Both counters start at 1 and advance for nameless items too, so "1.4" comes after the
// nameless "1.3". It goes one submenu deep; a submenu inside a submenu would not be listed.
std::vector<TItemRow> Flatten(const TMenu& menu) {
    std::vector<TItemRow> rows;
    int i = 0;
    for (const TMenuItem& top : menu.Items) {
        ++i;
        rows.push_back({std::to_string(i), top.Name, top.Param, top.KeyCode, top.Command, top.HelpCtx});
        if (!top.SubMenu) continue;
        int j = 0;
        for (const TMenuItem& it : top.SubMenu->Items) {
            ++j;
            rows.push_back(
                {std::to_string(i) + "." + std::to_string(j), it.Name, it.Param, it.KeyCode, it.Command, it.HelpCtx});
        }
    }
    return rows;
}

TEST(Menu, EveryItemWithItsShortcutKeyCommandAndHelpContext) {
    const std::vector<TItemRowOf<std::string_view>> want = {
        {"1", "~В~вод "_cp, "", kbNoKey, 0, 2015},
        {"1.1", "~В~ходные данные "_cp, "Alt+F1", 0x6800, 111, 0},
        {"1.2", "~Ш~естеpенки "_cp, "", kbNoKey, 112, 0},
        {"1.3", "", "", kbNoKey, 0, 0},
        {"1.4", "~О~ пpогpамме "_cp, "", kbNoKey, 192, 0},
        {"2", "~Р~езультаты"_cp, "", kbNoKey, 0, 2020},
        {"2.1", "~Р~асчет"_cp, "Alt+F2", 0x6900, 120, 0},
        {"2.2", "~А~pхив"_cp, "Alt+F4", 0x6B00, 115, 0},
        {"2.3", "~П~оиск в аpхиве"_cp, "", kbNoKey, 116, 0},
        {"2.4", "", "", kbNoKey, 0, 0},
        {"2.5", "Ввод+Расчет"_cp, "Alt+F7", 0x6E00, 121, 0},
        {"2.6", "Аpхив(поиск)+Расчет"_cp, "Alt+F6", 0x6D00, 122, 0},
        {"2.7", "Ввод+Аpхив(поиск)+Расчет"_cp, "Alt+F8", 0x6F00, 123, 0},
        {"3", "~О~пции"_cp, "", kbNoKey, 0, 2030},
        {"3.1", "Имя аpхива "_cp, "", kbNoKey, 130, 2004},
        {"3.2", "~Стеpеть файл davuz.trn~ "_cp, "", kbNoKey, 191, 2005},
        {"4", "~П~ользователь"_cp, "", kbNoKey, 0, 2025},
        {"4.1", "Калькулятоp "_cp, "", kbNoKey, 101, 2001},
        {"4.2", "Календарь "_cp, "", kbNoKey, 103, 2007},
        {"5", "Выход "_cp, "Alt+X", 0x2D00, 190, 2010},
    };
    const std::vector<TItemRow> got = Flatten(*GearMenu());
    // Stops the test on a size mismatch, since the loop indexes both lists with the same i and
    // would read past the end of a shorter got.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].Path);
        EXPECT_EQ(got[i].Path, want[i].Path);
        EXPECT_EQ(got[i].Name, want[i].Name);
        EXPECT_EQ(got[i].Param, want[i].Param);
        EXPECT_EQ(got[i].Key, want[i].Key);
        EXPECT_EQ(got[i].Command, want[i].Command);
        EXPECT_EQ(got[i].HelpCtx, want[i].HelpCtx);
    }
}

// The status line's hint (after the separator), as UTF-8.
std::string ShownHint(const THeadlessTerminal& t) {
    const std::string row = t.Row(24);
    const std::size_t at = row.find("│ ");
    // A marker in place of an empty string lets a missing separator be told from an empty hint,
    // and it matches no expected text.
    if (at == std::string::npos) return "<no hint>";
    std::string h = row.substr(at + std::string("│ ").size());
    while (!h.empty() && h.back() == ' ') h.pop_back();
    return h;
}

// Item counts presses of Down after the one that opens the submenu, not rows: the first submenu
// has four rows but three item cases, because its nameless third row has none.
struct THintCase {
    int Submenu;  // 0-based on the bar
    int Item;     // -1: the bar item highlighted; otherwise the item opened to
    const char* Hint;
};

// Walking through the menus with the keyboard: each item's hint in turn.
TEST(Menu, EveryItemShowsItsHintWhileHighlighted) {
    // Items whose own help context is 0 are expected to show the hint of their submenu, so the
    // cases of the first two menus repeat the bar item's text. Item 3.1, with context 2004, has a
    // hint of its own, and the leading space belongs to it.
    const std::vector<THintCase> cases = {
        {0, -1, "Входные данные и шестеpенки"},
        {0, 0, "Входные данные и шестеpенки"},
        {0, 1, "Входные данные и шестеpенки"},
        {0, 2, "Входные данные и шестеpенки"},
        {1, -1, "Расчет и аpхив"},
        {1, 0, "Расчет и аpхив"},
        {1, 1, "Расчет и аpхив"},
        {1, 2, "Расчет и аpхив"},
        {1, 3, "Расчет и аpхив"},
        {1, 4, "Расчет и аpхив"},
        {1, 5, "Расчет и аpхив"},
        {2, -1, "Опции пpогpаммы"},
        {2, 0, " Изменение текущего аpхива"},
        {2, 1, " dazad.trn пеpедает pезультат"},
        {3, -1, "Полезные мелочи"},
        {3, 0, "КАЛЬКУЛЯТОР для пpостых pасчетов"},
        {3, 1, "Календарь (Текущая дата = ситемной)"},
        {4, -1, "Выход из пpогpаммы pасчета шестеpенок"},
    };
    for (const THintCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Submenu) + "." + std::to_string(c.Item));
        TGearFixture f;
        f.Term.Key(kbF10);
        for (int i = 0; i < c.Submenu; ++i) f.Term.Key(kbRight);
        if (c.Item >= 0) {
            // The first Down opens the submenu with its first item highlighted, so Item more
            // presses reach the wanted one: {2, 1} is F10, Right twice, Down, then Down once more.
            f.Term.Key(kbDown);
            for (int i = 0; i < c.Item; ++i) f.Term.Key(kbDown);
        }
        std::string hint;
        f.Term.Then([&] { hint = ShownHint(f.Term); });
        EXPECT_TRUE(f.RunOnly());
        // The hint is cut to the room that the keys leave.
        const std::string want = c.Hint;
        EXPECT_EQ(hint, want.substr(0, hint.size()));
        // Without this floor an empty hint would pass the comparison above. Sizes are in UTF-8
        // bytes, where a Cyrillic letter takes two, so 40 bytes are some 20 letters; "Расчет и
        // аpхив" is shorter than 40 bytes and must appear whole.
        EXPECT_GE(hint.size(), std::min<std::size_t>(want.size(), 40));
    }
}

// Alt+X is the key of menu item 5, pressed here with no menu open. Esc and then Enter leave the
// exit question, and TopView returning the application shows that no modal view is left.
TEST(Menu, ItemKeysIssueTheirCommandsWhateverHasTheFocus) {
    TGearFixture f;
    f.Term.Key(kbAltX).Then([&] { EXPECT_EQ(TopBox().Title, "Information"); }).Key(kbEsc).Key(kbEnter);
    f.Term.Then([&] { EXPECT_EQ(TView::TopView(), f.App.get()); });
    EXPECT_TRUE(f.RunOnly());
}

struct TKeyRow {
    std::string_view Text;
    TKeyCode Key;
    TCommand Command;
};

TEST(StatusLine, EveryDefinitionWithItsRangeAndKeysInOrder) {
    // Ranges overlap, so the order matters: the first definition that holds the context takes
    // effect. Context 50 lies in both 1..90 and 0..3000 and gets the first, which draws nothing;
    // 3101 passes over 3000..3099 and stops at 3000..3125; 3126 goes on to 3000..3127.
    const std::vector<std::pair<std::pair<int, int>, std::vector<TKeyRow>>> want = {
        {{1, 90},
         {{"", 0x4300, 3},
          {"", 0x2D00, 190},
          {"", 0x4400, 3},
          {"", 0x6200, 6},
          {"", 0x6A00, 4},
          {"", 0x3C00, 32},
          {"", 0x4000, 7}}},
        {{0, 3000},
         {{"~ F9~:Меню"_cp, 0x4300, 3},
          {"~ Alt+X~:Выход"_cp, 0x2D00, 190},
          {"", 0x4400, 3},
          {"", 0x6200, 6},
          {"", 0x6A00, 4},
          {"", 0x3C00, 32},
          {"", 0x4000, 7}}},
        {{3000, 3099}, {{"~ Руки от клавиш ~- Hачинаю считать !!!"_cp, 0x4400, 3}}},
        {{3000, 3125}, {{"~Hе нажимать клавиши - Считаю !!!~ "_cp, 0x4400, 3}}},
        {{3000, 3127},
         {{" ~Enter~-выбоp окна, ~PageDown~ - выполнить,~Esc~(Hе выбpать)-без изменнений"_cp, 0x4400, 3}}},
        {{3000, 3128}, {{" ~Tab~-выбоp окна, ~Enter~ - выбpать,~Esc~(Hе выбpать)-без изменнений"_cp, 0x4400, 3}}},
        {{3510, 3520},
         {{"~Up~,~Down~-выбоp стpоки ввода, ~Enter~-завеpшить ввод, ~Esc~(Отменить)-без изменений "_cp, 0x4400, 3}}},
        {{3510, 3530},
         {{"~F9~:Меню"_cp, 0x4300, 3},
          {"~Alt+X~:Выход"_cp, 0x2D00, 190},
          {"", 0x4400, 3},
          {"", 0x6200, 6},
          {"~F3~:Закpыть"_cp, 0x6A00, 4},
          {"~F2~:Записать"_cp, 0x3C00, 32},
          {"", 0x4000, 7}}},
    };
    const std::vector<TStatusDef> got = GearStatusDefs();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t d = 0; d < want.size(); ++d) {
        SCOPED_TRACE("definition " + std::to_string(d + 1));
        EXPECT_EQ(got[d].Min, want[d].first.first);
        EXPECT_EQ(got[d].Max, want[d].first.second);
        // An unequal key count ends the whole test here, before the inner loop could index past
        // the end of the items in got.
        ASSERT_EQ(got[d].Items.size(), want[d].second.size());
        for (std::size_t k = 0; k < want[d].second.size(); ++k) {
            EXPECT_EQ(got[d].Items[k].Text, want[d].second[k].Text);
            EXPECT_EQ(got[d].Items[k].KeyCode, want[d].second[k].Key);
            EXPECT_EQ(got[d].Items[k].Command, want[d].second[k].Command);
        }
    }
}

// A window carrying a help context, to put a status definition in effect.
std::unique_ptr<TWindow> ContextWindow(THelpCtx ctx) {
    // The rectangle puts the left edge at column 10, which the moving tests below rely on: one
    // step to the right must give Origin.x 11.
    auto w = std::make_unique<TWindow>(TRect(10, 5, 40, 15), "W", wnNoNumber);
    w->HelpCtx = ctx;
    return w;
}

std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST(StatusLine, EachDefinitionDrawsItsKeysAndHint) {
    struct TCase {
        THelpCtx Ctx;
        TStatusPhase Phase;
        const char* Row;
    };
    // The phase picks the context, and the context the definition: spProgress gives 3101 and so
    // the range 3000..3125. Tildes mark highlighting in key texts and are not drawn there, but in
    // a hint they come out as they are, as the two halves of the spSearchStart row show. The
    // spDiskRead row breaks off at "Считы" because the screen ends there.
    const std::vector<TCase> cases = {
        {0, spIdle, "  F9:Меню   Alt+X:Выход"},
        {1, spIdle, "│ Up,Down,Left,Right:Пеpемещение  Enter:Выбоp  Esc:Исходное"},
        {50, spIdle, ""},
        {2001, spIdle, "  F9:Меню   Alt+X:Выход │ КАЛЬКУЛЯТОР для пpостых pасчетов"},
        {0, spSearchStart, "  Руки от клавиш - Hачинаю считать !!! │ ~ Руки от клавиш ~- Hачинаю считать !!!"},
        {0, spProgress, " Hе нажимать клавиши - Считаю !!!  │  0%  ▓░░░░░░░░░░░░░░░░░░░░ Подобpали: 0"},
        {0, spSearchFinish, " Hе нажимать клавиши - Считаю !!!  │  0%     Еще немного !!"},
        {0, spDiskRead, "  Enter-выбоp окна, PageDown - выполнить,Esc(Hе выбpать)-без изменнений │  Считы"},
        {3128, spIdle, "  Tab-выбоp окна, Enter - выбpать,Esc(Hе выбpать)-без изменнений"},
        {3520, spIdle, " Up,Down-выбоp стpоки ввода, Enter-завеpшить ввод, Esc(Отменить)-без изменений"},
        {3530, spIdle, " F9:Меню  Alt+X:Выход  F3:Закpыть  F2:Записать │ Редактирование словаря шестерен"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Ctx) + "/" + std::to_string(c.Phase));
        TGearFixture f;
        f.Term.Then([&] {
            // Context 1 is what a view reports while it is dragged, so this case sets the state on
            // a window with context 0 instead of giving it a HelpCtx of 1.
            if (c.Ctx == 1) {
                Desktop->Insert(ContextWindow(0))->SetState(sfDragging, true);
            } else if (c.Ctx) {
                Desktop->Insert(ContextWindow(c.Ctx));
            }
            f.App->State.StatusPhase = c.Phase;
        });
        // Read in a step of its own, so that the program can redraw the line after the change of
        // window or phase.
        f.Term.Then([&] { EXPECT_EQ(Trimmed(f.Term.Row(24)), c.Row); });
        EXPECT_TRUE(f.RunOnly());
        f.App->State.StatusPhase = spIdle;
    }
}

TEST(StatusLine, KeysWithoutTextStillWork) {
    TGearFixture f;
    TWindow* w = nullptr;
    // Context 3530 lies outside 3510..3520 and so selects the last definition, 3510..3530.
    f.Term.Then([&] { w = Desktop->Insert(ContextWindow(3530)); });
    // F3 is no key here; the "F3" label is Alt+F3.
    f.Term.Key(kbF3).Then([&] { EXPECT_EQ(Desktop->Current, w); });
    // F10 opens the menu (no text on this line for it).
    f.Term.Key(kbF10).Then([&] { EXPECT_NE(TView::TopView(), f.App.get()); }).Key(kbEsc);
    f.Term.Key(kbAltF3).Then([&] { EXPECT_EQ(Desktop->Current, nullptr) << "Alt+F3 closed the window"; });
    EXPECT_TRUE(f.RunOnly());
}

TEST(StatusLine, UndrawnKeysOfTheMainDefinitionWork) {
    TGearFixture f;
    TWindow* a = nullptr;
    TWindow* b = nullptr;
    // b goes in last and is current, so F6, command 7, has to bring a forward. The later steps act
    // on a, which is moved and then closed, and that makes b current again.
    f.Term.Then([&] {
        a = Desktop->Insert(ContextWindow(0));
        b = Desktop->Insert(ContextWindow(0));
    });
    f.Term.Key(kbF6).Then([&] { EXPECT_EQ(Desktop->Current, a); });
    f.Term.Key(kbCtrlF5).Then([&] {
        EXPECT_TRUE(a->GetState(sfDragging));
        EXPECT_EQ(Trimmed(f.Term.Row(24)), "│ Up,Down,Left,Right:Пеpемещение  Enter:Выбоp  Esc:Исходное");
    });
    f.Term.Key(kbRight).Key(kbEnter).Then([&] { EXPECT_EQ(a->Origin.x, 11); });
    f.Term.Key(kbAltF3).Then([&] { EXPECT_EQ(Desktop->Current, b); });
    EXPECT_TRUE(f.RunOnly());
}

// Alt+X asks the exit question from the bare desktop (definition 2), from
// the dictionary editor's context (definition 8), from the open menu bar and
// while a window is moved with the keyboard (definition 1); the move ends
// where the window has got to.
TEST(StatusLine, AltXAsksTheExitQuestionFromEveryPlace) {
    enum class TFrom { Desktop, EditorContext, MenuBar, Moving };
    for (TFrom from : {TFrom::Desktop, TFrom::EditorContext, TFrom::MenuBar, TFrom::Moving}) {
        SCOPED_TRACE(int(from));
        TGearFixture f;
        TWindow* w = nullptr;
        // A window is there in each case, the bare desktop included, so that the checks on w hold
        // for all four; the editor case alone gives it a context other than 0.
        f.Term.Then([&] { w = Desktop->Insert(ContextWindow(from == TFrom::EditorContext ? 3530 : 0)); });
        if (from == TFrom::MenuBar) f.Term.Key(kbF10);
        // Ctrl+F5 starts the keyboard move and Right takes the window from column 10 to 11; the
        // move is still going on when Alt+X arrives.
        if (from == TFrom::Moving) f.Term.Key(kbCtrlF5).Key(kbRight);
        // Set by the script and checked after the run, so a step that never ran fails the test
        // too.
        bool asked = false;
        f.Term.Key(kbAltX).Then([&] {
            asked = TopBox() == Info(ExitQuestionText(true, ""));
            EXPECT_FALSE(w->GetState(sfDragging));
            EXPECT_EQ(w->Origin.x, from == TFrom::Moving ? 11 : 10);
        });
        f.Term.Key(kbEsc).Key(kbEnter);
        f.Term.Then([&] { EXPECT_EQ(TView::TopView(), f.App.get()); });
        EXPECT_TRUE(f.RunOnly());
        EXPECT_TRUE(asked);
    }
}

// While the mouse moves a window, Alt+X waits for the button's release.
TEST(StatusLine, AltXDuringAMouseMoveAsksOnceTheButtonIsReleased) {
    TGearFixture f;
    TWindow* w = nullptr;
    f.Term.Then([&] { w = Desktop->Insert(ContextWindow(0)); });
    // Screen row 6 is the window's top row, y 5 on a desktop that begins below the menu bar, so
    // the press takes hold of the title. Moving the mouse from column 20 to 21 shifts the window
    // by one, to x 11.
    f.Term.MouseDown(20, 6).MouseMove(21, 6).Key(kbAltX).Then([&] {
        EXPECT_TRUE(w->GetState(sfDragging));
        EXPECT_EQ(dynamic_cast<TDialog*>(TView::TopView()), nullptr) << "nothing asked yet";
    });
    bool asked = false;
    f.Term.MouseUp(21, 6).Then([&] {
        asked = TopBox() == Info(ExitQuestionText(true, ""));
        EXPECT_FALSE(w->GetState(sfDragging));
        EXPECT_EQ(w->Origin.x, 11);
    });
    f.Term.Key(kbEsc).Key(kbEnter);
    EXPECT_TRUE(f.RunOnly());
    EXPECT_TRUE(asked);
}

TEST(StatusLine, ClickOnTheF3LabelCloses) {
    TGearFixture f;
    // The step after this one converts the row to code page 866 before it counts columns, as one
    // byte then stands for one column; in UTF-8 the Cyrillic letters before the label would shift
    // the offset.
    f.Term.Then([&] { Desktop->Insert(ContextWindow(3530)); });
    // " F9:Меню  Alt+X:Выход  F3:Закpыть": the label's "3" is column 24.
    f.Term.Then([&] { EXPECT_EQ(cp866::FromUtf8(f.Term.Row(24)).substr(23, 3), "F3:"); }).Click(24, 24);
    f.Term.Then([&] { EXPECT_EQ(Desktop->Current, nullptr); });
    EXPECT_TRUE(f.RunOnly());
}

TEST(StatusLine, EditingCommandsAreOffWithoutAnEditor) {
    // The program is built but not run, so this is the command set as construction leaves it.
    TGearFixture f;
    for (TCommand c : {cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmSave, cmSaveAs, cmFind, cmReplace, cmSearchAgain})
        EXPECT_FALSE(TView::CommandEnabled(c)) << c;
}

TEST(Hint, ProgressExamples) {
    // The bar's cells as code page 866 bytes, because HintText returns its text in that code page:
    // B2 is ▓ and B0 is ░.
    const std::string dark = "\xB2", light = "\xB0";
    auto run = [](const std::string& s, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += s;
        return r;
    };
    struct TCase {
        std::int16_t Percent;
        std::int32_t Found;
        std::string Text;
    };
    // Below 100 the bar has 21 cells, of which Percent / 5 + 1 are dark, in whole numbers: 7 gives
    // 2, 37 gives 8, 99 gives 20. At 100 it has 20 dark cells and no light one. The percentage is
    // padded to two places, so 7 has a leading blank and 100 takes a third place.
    const std::vector<TCase> cases = {
        {0, 0, " 0%  " + run(dark, 1) + run(light, 20) + std::string(" Подобpали: "_cp) + "0"},
        {7, 3, " 7%  " + run(dark, 2) + run(light, 19) + std::string(" Подобpали: "_cp) + "3"},
        {37, 12, "37%  " + run(dark, 8) + run(light, 13) + std::string(" Подобpали: "_cp) + "12"},
        {99, 123456, "99%  " + run(dark, 20) + run(light, 1) + std::string(" Подобpали: "_cp) + "123456"},
        {100, 5, "100%  " + run(dark, 20) + std::string(" Подобpали: "_cp) + "5"},
    };
    for (const TCase& c : cases) {
        const TSearchProgress p{c.Percent, c.Found};
        for (THelpCtx h = 3101; h <= 3118; ++h) EXPECT_EQ(HintText(h, p), c.Text) << h;
        EXPECT_EQ(HintText(3119, p), PercentText(c.Percent) + std::string("%     Еще немного !!"_cp));
    }
    // The neighbours of the progress contexts, one below 3101 and one above 3119, have no hint.
    EXPECT_EQ(HintText(3100, {}), "");
    EXPECT_EQ(HintText(3120, {}), "");
    EXPECT_EQ(HintText(3001, {}), "~ Руки от клавиш ~- Hачинаю считать !!!"_cp);
}

TEST(Hint, AProgressStepIsDrawnAtOnceAndSentAtMostOnceAFrame) {
    TGearFixture f;
    // All calls are made within one step, so the program's loop cannot flush between them and the
    // counts depend on these calls alone.
    f.Term.Then([&] {
        // shown reads what has reached the terminal, drawn the application's own screen buffer; a
        // step that is drawn but not yet flushed makes the two differ.
        const auto shown = [&] { return f.Term.Row(24); };
        const auto drawn = [&] { return cp866::GlyphsToUtf8(Application->Screen.RowText(24)); };
        f.Term.SleepMs(TProgram::kFrameMs);  // a frame after the loop's own flush
        const int flushes = f.Term.Flushes;
        TGearHost& host = f.App->ProgramHost();
        // A full frame has passed since the last flush, so this step is sent at once. 37 / 5 + 1
        // gives its 8 dark cells.
        host.SearchProgressed({TSearchStage::Step, 37, 12});
        EXPECT_EQ(f.Term.Flushes, flushes + 1);
        EXPECT_NE(shown().find("37%  ▓▓▓▓▓▓▓▓░░░░░░░░░░░░░ Подобpали: 12"), std::string::npos) << shown();
        // The next step within the same frame: drawn, not yet sent.
        host.SearchProgressed({TSearchStage::Step, 38, 13});
        EXPECT_EQ(f.Term.Flushes, flushes + 1);
        EXPECT_NE(drawn().find("38%  ▓▓▓▓▓▓▓▓░░░░░░░░░░░░░ Подобpали: 13"), std::string::npos) << drawn();
        EXPECT_NE(shown().find("Подобpали: 12"), std::string::npos) << shown();
        // A frame later the step goes out.
        f.Term.SleepMs(TProgram::kFrameMs);
        host.SearchProgressed({TSearchStage::Step, 39, 14});
        EXPECT_EQ(f.Term.Flushes, flushes + 2);
        EXPECT_NE(shown().find("39%"), std::string::npos) << shown();
        // The finish goes out at once, however soon: the signal sounds over it.
        host.SearchProgressed({TSearchStage::Finish, 39, 14});
        EXPECT_EQ(f.Term.Flushes, flushes + 3);
        EXPECT_NE(shown().find("39%     Еще немного !!"), std::string::npos) << shown();
        // The same context: no redraw.
        StatusLine->Update();
        EXPECT_EQ(f.Term.Flushes, flushes + 3);
        // Without this the phase would go on overriding the context of the views for the rest of
        // the run.
        f.App->State.StatusPhase = spIdle;
    });
    EXPECT_TRUE(f.RunOnly());
}

}  // namespace

namespace {

TEST(HelpContext, StatusPhaseOverridesTheFocusedView) {
    TGearFixture f;
    f.Term.Then([&] {
        Desktop->Insert(ContextWindow(2001));
        // spIdle lets the window's 2001 through, and the other phases replace it by a context of
        // their own. These numbers in turn pick the status definition and the hint: 3119, for
        // instance, is the one with "Еще немного".
        const std::vector<std::pair<TStatusPhase, THelpCtx>> cases = {
            {spIdle, 2001}, {spSearchStart, 3001}, {spProgress, 3101}, {spSearchFinish, 3119}, {spDiskRead, 3126},
        };
        for (const auto& [phase, ctx] : cases) {
            f.App->State.StatusPhase = phase;
            EXPECT_EQ(f.App->GetHelpCtx(), ctx) << phase;
        }
        f.App->State.StatusPhase = spIdle;
    });
    EXPECT_TRUE(f.RunOnly());
}

}  // namespace
