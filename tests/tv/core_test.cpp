// Event dispatch, modal loops, the command set, help contexts and deferred
// destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tv/tv_harness.h"

using namespace tvtest;

namespace {

// Records which events reach it and can take them.
class TProbe : public TView {
public:
    TProbe(const TRect& r, std::string name, std::vector<std::string>& log, bool take = false)
        : TView(r), Name(std::move(name)), Log(log), Take(take) {
        // The broadcast and command-set tests count on this bit: it adds broadcasts to the events
        // the view accepts.
        EventMask |= evBroadcast;
    }
    // Logs an event only if the base class left it standing. Keys and commands get the group's
    // phase in front of the name, since they are sent in phases; a mouse press or a broadcast is
    // logged by name alone. With Take set the event is cleared after logging, so the taker still
    // shows in the log.
    void HandleEvent(TEvent& e) override {
        TView::HandleEvent(e);
        if (e.what == evNothing) return;
        // Lets through just the two broadcasts the tests look for, so that others add no stray
        // entries to Log.
        if (e.what == evBroadcast && e.message.command != cmCommandSetChanged && e.message.command != 1000) return;
        std::string phase;
        if (Owner && (e.what & (evKeyboard | evCommand)))
            phase = Owner->Phase == TGroup::phPreProcess    ? "pre:"
                    : Owner->Phase == TGroup::phPostProcess ? "post:"
                                                            : "";
        Log.push_back(phase + Name);
        if (Take) ClearEvent(e);
    }
    std::string Name;
    std::vector<std::string>& Log;
    bool Take;
};

struct Dispatch : ::testing::Test {
    // Stands before Group and so is destroyed after it: the probes in Group hold a reference to
    // it.
    std::vector<std::string> Log;
    TGroup Group{TRect(0, 0, 20, 10)};
    // The group has no owner that could focus it, so both states are set by hand before any view
    // goes in.
    void SetUp() override { Group.State |= sfSelected | sfFocused; }
    TProbe* Add(const char* name, std::uint16_t options, TRect r = TRect(0, 0, 5, 5), bool take = false) {
        auto p = std::make_unique<TProbe>(r, name, Log, take);
        // Options must be set before Insert, which looks at ofSelectable when it chooses the
        // current view.
        p->Options |= options;
        return Group.Insert(std::move(p));
    }
};

TEST_F(Dispatch, KeysGoToPreProcessThenFocusedThenPostProcessViews) {
    Add("pre", ofPreProcess);
    Add("post", ofPostProcess);
    TProbe* focused = Add("focused", ofSelectable);
    Add("idle", 0);
    ASSERT_EQ(Group.Current, focused);
    TEvent e = TEvent::Key(kbF2);
    Group.HandleEvent(e);
    // The order follows the phases and not the insertion: post went in before focused, yet comes
    // last. The idle view has neither an option nor the focus, so the key passes it by.
    EXPECT_EQ(Log, (std::vector<std::string>{"pre:pre", "focused", "post:post"}));
}

TEST_F(Dispatch, AHandledEventReachesNoLaterView) {
    Add("pre", ofPreProcess, TRect(0, 0, 5, 5), true);
    Add("focused", ofSelectable);
    TEvent e = TEvent::Command(cmOK);
    Group.HandleEvent(e);
    EXPECT_EQ(e.what, evNothing);
    // The command is cleared in the first phase, so the focused view never logs it although it is
    // current.
    EXPECT_EQ(Log, (std::vector<std::string>{"pre:pre"}));
}

TEST_F(Dispatch, MouseGoesToTheFrontMostVisibleViewUnderIt) {
    Add("back", 0, TRect(0, 0, 10, 10));
    Add("front", 0, TRect(5, 5, 10, 10));
    TProbe* hidden = Add("hidden", 0, TRect(0, 0, 10, 10));
    hidden->Hide();
    // (6, 6) lies in both visible views and goes to front, the one inserted later; (1, 1) lies
    // only in back; (15, 1) lies in none and logs nothing. The hidden view covers the first two
    // points in front of both, yet gets neither.
    for (TPoint where : {TPoint{6, 6}, TPoint{1, 1}, TPoint{15, 1}}) {
        TEvent e;
        e.what = evMouseDown;
        e.mouse.where = where;
        Group.HandleEvent(e);
    }
    EXPECT_EQ(Log, (std::vector<std::string>{"front", "back"}));
}

TEST_F(Dispatch, BroadcastsReachEveryViewDisabledOnesIncludedButInputDoesNot) {
    TProbe* a = Add("a", ofPreProcess);
    TProbe* b = Add("b", ofSelectable);
    a->SetState(sfDisabled, true);
    b->SetState(sfDisabled, true);
    TEvent key = TEvent::Key(kbF2);
    Group.HandleEvent(key);
    TEvent click;
    click.what = evMouseDown;
    click.mouse.where = {1, 1};
    Group.HandleEvent(click);
    EXPECT_TRUE(Log.empty());
    // Both probes are still disabled here. The broadcast runs from the newest view to the oldest,
    // hence b before a.
    TEvent bc = TEvent::Broadcast(1000);
    Group.HandleEvent(bc);
    EXPECT_EQ(Log, (std::vector<std::string>{"b", "a"}));
}

TEST(Focus, TabOrderIsInsertionOrderAndInsertSelectsTheNewestView) {
    TGroup g(TRect(0, 0, 20, 10));
    std::vector<TView*> v;
    for (int i = 0; i < 3; ++i) {
        auto p = std::make_unique<TView>(TRect(0, i, 5, i + 1));
        p->Options |= ofSelectable;
        v.push_back(g.Insert(std::move(p)));
    }
    EXPECT_EQ(g.Current, v[2]);
    // From the newest view, the last in the order, the step wraps round to the first.
    g.SelectNext(false);
    EXPECT_EQ(g.Current, v[0]);
    g.SelectNext(false);
    EXPECT_EQ(g.Current, v[1]);
    g.SelectNext(true);
    EXPECT_EQ(g.Current, v[0]);
    v[1]->SetState(sfDisabled, true);
    // With v[1] disabled, the step from v[0] passes over it and lands on v[2].
    g.SelectNext(false);
    EXPECT_EQ(g.Current, v[2]);
}

// A modal group that ends itself with the command it is sent.
class TModal : public TGroup {
public:
    using TGroup::TGroup;
    // The base class goes first, so a view inside the group can take the command before it ends
    // the modal state. Codes below 1000 do not end it.
    void HandleEvent(TEvent& e) override {
        TGroup::HandleEvent(e);
        if (e.what == evCommand && e.message.command >= 1000) {
            EndModal(e.message.command);
            ClearEvent(e);
        }
    }
    bool Valid(TCommand c) override { return c != Refuse; }
    TCommand Refuse = 0xFFFF;
};

TEST(Modal, ExecViewReturnsTheEndCommandAfterValidAgreesAndRestoresFocusAndCommands) {
    TFixture f(20, 6);
    auto w = std::make_unique<TGroup>(TRect(0, 0, 10, 3));
    TGroup* before = Desktop->Insert(std::move(w));
    ASSERT_EQ(Desktop->Current, before);
    TModal modal(TRect(1, 1, 8, 4));
    modal.Refuse = 1001;
    std::vector<std::string> seen;
    // Queued steps play inside ExecView's own loop. This one asks to end with 1001, which Valid
    // refuses, so the loop goes on; the next sends 1002, which becomes the result.
    f.Term.Then([&] {
        seen.push_back(Desktop->Current == &modal ? "modal current" : "?");
        seen.push_back(TView::TopView() == &modal ? "modal on top" : "?");
        // The change lasts only as long as the modal view: ExecView brings back the earlier
        // command set, as the last check shows.
        TView::DisableCommand(cmOK);
        Application->PutEvent(TEvent::Command(1001));  // refused by Valid
    });
    f.Term.Then([&] { Application->PutEvent(TEvent::Command(1002)); });
    EXPECT_EQ(Desktop->ExecView(&modal), 1002);
    EXPECT_EQ(seen, (std::vector<std::string>{"modal current", "modal on top"}));
    EXPECT_EQ(Desktop->Current, before);
    EXPECT_TRUE(before->GetState(sfFocused));
    // The modal view lives on the test's stack, so ExecView has to take it out of the desktop
    // without deleting it.
    EXPECT_EQ(modal.Owner, nullptr);
    EXPECT_EQ(TView::TopView(), Application);
    EXPECT_TRUE(TView::CommandEnabled(cmOK));
}

TEST(Modal, TheStatusLineSeesKeysBeforeTheModalView) {
    struct TStatus : TStatusLineBase {
        using TStatusLineBase::TStatusLineBase;
        void Update() override { ++Updates; }
        void HandleEvent(TEvent& e) override {
            // Rewrites the event in place: the modal view then receives command 1005 instead of
            // F10, and as the code is at least 1000 it ends with it.
            if (e.what == evKeyDown && e.keyDown.keyCode == kbF10) e = TEvent::Command(1005);
        }
        int Updates = 0;
    };
    struct TApp : TApplication {
        using TApplication::TApplication;
        std::unique_ptr<TStatusLineBase> InitStatusLine(TRect r) override {
            r.a.y = r.b.y - 1;
            return std::make_unique<TStatus>(r);
        }
    };
    THeadlessTerminal term(20, 6);
    TApp app(term);
    // Called once TApp is fully built, because a virtual call made from a base class constructor
    // would not reach the InitStatusLine above.
    app.InitViews();
    TModal modal(TRect(1, 1, 8, 4));
    term.Key(kbF10);
    EXPECT_EQ(Desktop->ExecView(&modal), 1005);
    EXPECT_GE(static_cast<TStatus*>(StatusLine)->Updates, 1);
}

TEST(Commands, AChangedCommandSetIsBroadcastOnceFromIdle) {
    TFixture f(20, 6);
    std::vector<std::string> log;
    Desktop->Insert(std::make_unique<TProbe>(TRect(0, 0, 2, 2), "p", log));
    f.Term.Then([&] {
        // Two calls in one step must give one broadcast. Cut goes off and on again, so only copy
        // ends up changed.
        TView::DisableCommands({cmCut, cmCopy});
        TView::EnableCommand(cmCut);
    });
    f.Term.Then([&] { TView::DisableCommand(cmCopy); });  // no change
    // Gives the program one more turn, so that a broadcast caused by the step before would still
    // reach the log.
    f.Term.Then([] {});
    RunScript(*f.App);
    EXPECT_EQ(log, (std::vector<std::string>{"p"}));
    EXPECT_TRUE(TView::CommandEnabled(cmCut));
    EXPECT_FALSE(TView::CommandEnabled(cmCopy));
    EXPECT_TRUE(TView::CommandEnabled(300));  // codes above 255 are never disabled
}

TEST(HelpCtx, ComesFromTheFocusedViewUpwardAndDraggingGivesHcDragging) {
    TGroup g(TRect(0, 0, 10, 10));
    g.HelpCtx = 20;
    auto v = std::make_unique<TView>(TRect(0, 0, 2, 2));
    v->Options |= ofSelectable;
    TView* inner = g.Insert(std::move(v));
    EXPECT_EQ(g.GetHelpCtx(), 20);
    inner->HelpCtx = 30;
    EXPECT_EQ(g.GetHelpCtx(), 30);
    // Without a context of its own the view would yield the group's 20 again, so hcDragging can
    // only come from the dragging state.
    inner->HelpCtx = hcNoContext;
    g.SetState(sfDragging, true);
    EXPECT_EQ(g.GetHelpCtx(), hcDragging);
}

// Closes (destroys) itself while it handles a command.
class TSelfCloser : public TView {
public:
    // The flag lives outside the view, so the test can read it after the view is gone.
    TSelfCloser(const TRect& r, bool& alive) : TView(r), Alive(alive) { Alive = true; }
    ~TSelfCloser() override { Alive = false; }
    void HandleEvent(TEvent& e) override {
        if (e.what == evCommand && e.message.command == 1010) {
            Destroy(this);
            Name = "still usable";  // deletion waits until the handler is done
            ClearEvent(e);
        }
    }
    bool& Alive;
    std::string Name;
};

TEST(Destroy, AViewThatDestroysItselfInItsHandlerIsDeletedAfterwards) {
    TFixture f(20, 6);
    bool alive = false;
    auto v = std::make_unique<TSelfCloser>(TRect(0, 0, 2, 2), alive);
    v->Options |= ofSelectable;
    Desktop->Insert(std::move(v));
    // Starts as true, so the check below fails if the second step never runs.
    bool aliveAtNextTurn = true;
    f.Term.Then([] { Application->PutEvent(TEvent::Command(1010)); });
    f.Term.Then([&] { aliveAtNextTurn = alive; });
    RunScript(*f.App);
    EXPECT_FALSE(aliveAtNextTurn);
    EXPECT_EQ(Desktop->Current, nullptr);
}

}  // namespace
