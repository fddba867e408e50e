// The windows the program opens beside each other: calculators, calendars,
// the dictionary editor with its keys, the hidden clipboard, and quitting
// with unsaved changes.
#include <gtest/gtest.h>

#include "app/gear_commands.h"
#include "app/gear_texts.h"
#include "platform/path.h"
#include "tests/app/gear_fixture.h"
#include "tv/editor/edit_window.h"
#include "tv/gadgets/calculator.h"
#include "tv/gadgets/calendar.h"

using namespace apptest;

namespace {

// Matches T and types derived from it, in the order of the desktop's list. The pointers do not own
// the windows and become invalid once a window closes, so call this again after a step that may
// close one.
template <class T>
std::vector<T*> WindowsOf() {
    std::vector<T*> found;
    for (const auto& v : Desktop->Views())
        if (auto* w = dynamic_cast<T*>(v.get())) found.push_back(w);
    return found;
}

std::string Hint(const THeadlessTerminal& t) {
    // The hint follows the bar on the status line. The bar takes several bytes in UTF-8, so the
    // offset comes from the string's size. Filler after the hint remains, which is why callers
    // compare a prefix. Without a bar the result is empty.
    const std::string row = t.Row(24);
    const std::size_t at = row.find("│ ");
    return at == std::string::npos ? "" : row.substr(at + std::string("│ ").size());
}

TEST(Gadgets, EachCommandOpensAnotherWindowWithItsHint) {
    TGearFixture f;
    // The command is captured by value because the step runs long after this helper has returned,
    // when its parameter no longer exists.
    const auto post = [&](TCommand c) { f.Term.Then([&f, c] { f.App->PutEvent(TEvent::Command(c)); }); };
    post(cmCalculator);
    post(cmCalculator);
    f.Term.Then([&] {
        const auto calcs = WindowsOf<TCalculator>();
        // A failed ASSERT leaves just this lambda, not the test. The steps queued after it still
        // run.
        ASSERT_EQ(calcs.size(), 2u);
        EXPECT_EQ(calcs[0]->HelpCtx, hcCalculator);
        // The newest window is last in the list and has the focus.
        EXPECT_EQ(Desktop->Current, calcs.back());
        EXPECT_EQ(Hint(f.Term).rfind("КАЛЬКУЛЯТОР для пpостых pасчетов", 0), 0u) << f.Term.Row(24);
    });
    post(cmCalendar);
    f.Term.Then([&] {
        ASSERT_EQ(WindowsOf<TCalendar>().size(), 1u);
        EXPECT_EQ(WindowsOf<TCalendar>()[0]->HelpCtx, hcCalendar);
        EXPECT_EQ(Hint(f.Term).rfind("Календарь (Текущая дата = ситемной)", 0), 0u) << f.Term.Row(24);
    });
    // F6 goes back to a calculator, which shows its own hint again.
    f.Term.Key(kbF6).Then([&] {
        EXPECT_NE(dynamic_cast<TCalculator*>(Desktop->Current), nullptr);
        EXPECT_EQ(Hint(f.Term).rfind("КАЛЬКУЛЯТОР", 0), 0u) << f.Term.Row(24);
    });
    post(cmCalendar);
    f.Term.Then([&] { EXPECT_EQ(WindowsOf<TCalendar>().size(), 2u); });
    EXPECT_TRUE(f.RunOnly());
}

// After start-up for machine 17, with the template copied to 17.dat.
struct TStarted : TGearFixture {
    // The start-up answers are queued in the constructor, so steps added by a test come after the
    // boxes are gone. The test still has to call Run with the machine's arguments.
    TStarted() { CloseAbout().Close().Close(); }
};

TEditWindow* VisibleEditor() {
    // The clipboard is an edit window as well, but hidden, so it must be skipped to find the
    // dictionary editor.
    for (TEditWindow* w : WindowsOf<TEditWindow>())
        if (w->GetState(sfVisible)) return w;
    return nullptr;
}

TEST(Clipboard, AHiddenEditorOnTheTemplateThatNeverAsks) {
    TStarted f;
    f.Term.Then([&] {
        const auto editors = WindowsOf<TEditWindow>();
        ASSERT_EQ(editors.size(), 1u);
        EXPECT_FALSE(editors[0]->GetState(sfVisible));
        EXPECT_EQ(Clipboard, editors[0]->Editor);
        EXPECT_EQ(editors[0]->Editor->FileName, FExpand("davuz.dat"));
        EXPECT_FALSE(Clipboard->CanUndo);
        EXPECT_EQ(Desktop->Current, nullptr) << "nothing has the focus";
        for (TCommand c : {cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmSave, cmSaveAs, cmFind, cmReplace, cmSearchAgain})
            EXPECT_FALSE(TView::CommandEnabled(c)) << c;
        // Marked as changed on purpose: an ordinary editor in this state would ask about saving on
        // quit.
        Clipboard->Modified = true;
    });
    // F2 does nothing without an editor; quitting asks nothing of the clipboard.
    f.Term.Key(kbF2).Key(kbAltX);
    f.Close(kbAltY);
    EXPECT_FALSE(f.Run({"17", "M200"}));
    // Four start-up boxes and the exit question. A sixth would be a save question for the
    // clipboard.
    EXPECT_EQ(f.Boxes.size(), 5u);
    EXPECT_EQ(ReadBytes("davuz.dat"), TemplateDictionary());
}

TEST(DictionaryEditor, F2SavesAltF3ClosesF3DoesNothing) {
    TStarted f;
    f.Term.Then([&] { f.App->PutEvent(TEvent::Command(cmEditGears)); });
    f.Term.Then([&] {
        TEditWindow* w = VisibleEditor();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Editor->FileName, FExpand("17.dat"));
        EXPECT_EQ(w->HelpCtx, hcGearEditor);
        EXPECT_EQ(w->GetBounds(), Desktop->GetExtent()) << "the whole desktop";
        EXPECT_EQ(Desktop->Current, w);
        EXPECT_TRUE(TView::CommandEnabled(cmSave));
        EXPECT_NE(f.Term.Row(24).find("F3:Закpыть  F2:Записать │ Редактирование словаря шестерен"), std::string::npos)
            << f.Term.Row(24);
    });
    // The cursor starts at the top, so the new line goes before the template's text. The typed
    // return is stored as carriage return and line feed.
    f.Term.Type("11 1\r").Key(kbF3).Then([&] { EXPECT_NE(VisibleEditor(), nullptr) << "F3 closed it"; });
    f.Term.Key(kbF2).Then([&] {
        EXPECT_EQ(ReadBytes("17.dat"), "11 1\r\n" + TemplateDictionary());
        EXPECT_FALSE(VisibleEditor()->Editor->Modified);
    });
    f.Term.Key(kbAltF3).Then([&] {
        EXPECT_EQ(VisibleEditor(), nullptr);
        EXPECT_FALSE(TView::CommandEnabled(cmSave)) << "no editor has the focus";
    });
    // True here, where the tests that leave through Alt+X expect false: the keys ran out with the
    // program still running.
    EXPECT_TRUE(f.Run({"17", "M200"}));
    EXPECT_EQ(f.Boxes.size(), 4u) << "no question: nothing unsaved";
}

TEST(DictionaryEditor, AClickOnTheF3LabelClosesAndAsksToSaveChanges) {
    TStarted f;
    f.Term.Then([&] { f.App->PutEvent(TEvent::Command(cmEditGears)); });
    f.Term.Type("x");
    // " F9:Меню  Alt+X:Выход  F3:Закpыть": the label at column 24.
    f.Term.Click(24, 24);
    f.Close(kbEsc);  // Cancel: the window stays
    f.Term.Then([&] { EXPECT_NE(VisibleEditor(), nullptr); });
    f.Term.Click(24, 24);
    f.Close(kbAltN);  // No: closed without saving
    f.Term.Then([&] { EXPECT_EQ(VisibleEditor(), nullptr); });
    EXPECT_TRUE(f.Run({"17", "M200"}));
    // Four start-up boxes plus one save question for each click. Escape left the text unsaved, so
    // the second click asks again.
    ASSERT_EQ(f.Boxes.size(), 6u);
    EXPECT_EQ(f.Boxes[4].Text, Cat({"\x03", FExpand("17.dat"), " has been modified. Save?"}));
    EXPECT_EQ(ReadBytes("17.dat"), TemplateDictionary());
}

TEST(Quit, UnsavedEditorsAskAndCancelKeepsTheProgramRunning) {
    TStarted f;
    f.Term.Then([&] { f.App->PutEvent(TEvent::Command(cmEditGears)); });
    f.Term.Type("5 5\r");
    f.Term.Key(kbAltX);
    f.Close(kbAltY);  // hand-off question: Yes
    f.Close(kbEsc);   // save changes? Cancel
    f.Term.Then([&] {
        // The application on top means that no box is still open after the cancel.
        EXPECT_EQ(TView::TopView(), f.App.get());
        EXPECT_NE(VisibleEditor(), nullptr);
    });
    f.Term.Key(kbAltX);
    f.Close(kbAltY);
    f.Close(kbAltY);  // save changes? Yes
    EXPECT_FALSE(f.Run({"17", "M200"})) << "the program quits";
    // Four start-up boxes, then two rounds of exit question and save question. The save questions
    // are therefore at indexes 5 and 7.
    ASSERT_EQ(f.Boxes.size(), 8u);
    EXPECT_EQ(f.Boxes[5].Text, Cat({"\x03", FExpand("17.dat"), " has been modified. Save?"}));
    EXPECT_EQ(f.Boxes[7].Text, Cat({"\x03", FExpand("17.dat"), " has been modified. Save?"}));
    EXPECT_EQ(ReadBytes("17.dat"), "5 5\r\n" + TemplateDictionary());
    EXPECT_EQ(ReadBytes("davuz.dat"), TemplateDictionary());
}

}  // namespace

namespace {

TEST(OutOfMemory, ARefusedWindowIsReportedInAnErrorBox) {
    TGearFixture f;
    std::unique_ptr<TView> got;
    // The factory throws as a failed allocation would. ValidView has to catch it, show the box and
    // return null, or the exception would leave the program's loop.
    f.Term.Then([&] { got = f.App->ValidView([]() -> std::unique_ptr<TView> { throw std::bad_alloc(); }); });
    f.Term.Then([&] { f.Boxes.push_back(TopBox()); }).Key(kbEnter);
    EXPECT_TRUE(f.RunOnly());
    EXPECT_EQ(got, nullptr);
    // The result was null from the start, so this box is the real proof that the failure was
    // handled.
    EXPECT_EQ(f.Boxes, (std::vector<TBoxSeen>{{"Error", OutOfMemoryText()}}));
}

}  // namespace
