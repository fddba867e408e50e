/*
 * Keeps an ordered set of owned views and routes drawing, state, events and data through it. The
 * vector runs back to front, while ForEach and FirstThat walk it front to back. Execute fetches
 * events for HandleEvent, which passes them on through DoHandleEvent; EndModal ends that loop by
 * setting EndState. ExecView nests a modal loop inside a running one and puts back what it
 * changed. Handlers may remove views, so event walks use a snapshot and recheck Owner.
 */
#include "tv/core/group.h"

#include <algorithm>

int TGroup::LoopDepth = 0;
int TGroup::Dispatching = 0;

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    Options |= ofSelectable | ofBuffered;
    EventMask = 0xFFFF;
}

TGroup::~TGroup() { DeleteAll(); }

void TGroup::DeleteAll() {
    Current = nullptr;
    // Front to back, each without an owner, so none draws into the others.
    while (!Subviews.empty()) {
        std::unique_ptr<TView> v = std::move(Subviews.back());
        Subviews.pop_back();
        v->Owner = nullptr;
    }
}

int TGroup::IndexOf(const TView* p) const {
    for (std::size_t i = 0; i < Subviews.size(); ++i)
        if (Subviews[i].get() == p) return int(i);
    return -1;
}

// Callers read Owner through these raw pointers, so a view removed during a walk must not be freed
// until the walk ends.
std::vector<TView*> TGroup::Snapshot() const {
    std::vector<TView*> v;
    v.reserve(Subviews.size());
    for (auto it = Subviews.rbegin(); it != Subviews.rend(); ++it) v.push_back(it->get());
    return v;
}

void TGroup::InsertView(std::unique_ptr<TView> p, TView* target) {
    if (!p || p->Owner) return;
    if (target && target->Owner != this) target = Front();
    if (p->Options & ofCenterX) p->Origin.x = CentreX(Size.x, p->Size.x);
    if (p->Options & ofCenterY) p->Origin.y = CentreY(Size.y, p->Size.y);
    const std::uint16_t saveState = p->State;
    // Inserted hidden, so that Show runs only once the view has its place and owner.
    p->State &= std::uint16_t(~sfVisible);
    TView* raw = p.get();
    // One past the target is directly in front of it: a target at 2 gives 3, no target gives 0,
    // the back.
    const int at = target ? IndexOf(target) + 1 : 0;
    Subviews.insert(Subviews.begin() + at, std::move(p));
    raw->Owner = this;
    if (State & sfActive) raw->SetState(sfActive, true);
    if (saveState & sfVisible) raw->Show();
}

std::unique_ptr<TView> TGroup::Remove(TView* p) {
    if (IndexOf(p) < 0) return nullptr;
    const bool wasVisible = p->State & sfVisible;
    p->Hide();
    if (Current == p) SetCurrent(nullptr, normalSelect);
    const int i = IndexOf(p);
    if (i < 0) return nullptr;  // a handler of the hiding took it out already
    std::unique_ptr<TView> up = std::move(Subviews[std::size_t(i)]);
    Subviews.erase(Subviews.begin() + i);
    up->Owner = nullptr;
    // Sets the bit without calling Show, so a later insert finds the view marked visible and shows
    // it again.
    if (wasVisible) up->State |= sfVisible;
    return up;
}

TView* TGroup::FirstMatch(std::uint16_t state, std::uint16_t options) const {
    return FirstThat([&](const TView* v) {
        return (v->State & state) == state && (v->Options & options) == options;
    });
}

void TGroup::FocusView(TView* p, bool enable) {
    if ((State & sfFocused) && p) p->SetState(sfFocused, enable);
}

// enterSelect leaves the old view selected, and leaveSelect relies on that when going back to it;
// ExecView uses the two as a pair. Current changes last, so during the SetState calls it still
// names the old view.
void TGroup::SetCurrent(TView* p, selectMode mode) {
    if (Current == p) return;
    TView* old = Current;
    FocusView(old, false);
    if (mode != enterSelect && old) old->SetState(sfSelected, false);
    if (mode != leaveSelect && p) p->SetState(sfSelected, true);
    if ((State & sfFocused) && p) p->SetState(sfFocused, true);
    Current = p;
}

void TGroup::ResetCurrent() { SetCurrent(FirstMatch(sfVisible, ofSelectable), normalSelect); }

namespace {
TView* NextSelectable(const std::vector<std::unique_ptr<TView>>& vs, int from, bool forwards) {
    const int n = int(vs.size());
    for (int k = 1; k <= n; ++k) {
        // Forwards means a falling index. Adding n mends the negative remainder: with n 4 and from
        // 1, k 2 gives -1 + 4 = 3. At k = n the search is back at from, so a lone selectable view
        // finds itself.
        const int j = forwards ? ((from - k) % n + n) % n : (from + k) % n;
        TView* v = vs[std::size_t(j)].get();
        if ((v->State & (sfVisible | sfDisabled)) == sfVisible && (v->Options & ofSelectable))
            return v;
    }
    return nullptr;
}
}  // namespace

void TGroup::SelectNext(bool forwards) {
    const int i = IndexOf(Current);
    if (i < 0) return;
    if (TView* v = NextSelectable(Subviews, i, forwards)) v->Select();
}

bool TGroup::FocusNext(bool forwards) {
    const int i = IndexOf(Current);
    if (i < 0) return true;
    TView* v = NextSelectable(Subviews, i, forwards);
    return v ? v->Focus() : true;
}

void TGroup::Draw() {
    for (auto& v : Subviews)
        if (v->State & sfVisible) v->DrawView();
}

void TGroup::ChangeBounds(const TRect& bounds) {
    const TPoint oldSize = Size;
    SetBounds(bounds);
    const TPoint d = Size - oldSize;
    if (d.x != 0 || d.y != 0) {
        for (TView* v : Snapshot()) {
            TRect r;
            v->CalcBounds(r, d);
            v->ChangeBounds(r);
            v->NoteLaidOut();
        }
    }
    DrawView();
}

// Disabled views still get broadcasts. Once a handler sets event.what to evNothing, which is 0,
// the mask test at the end shuts out every later view.
void TGroup::DoHandleEvent(TView* p, TEvent& event) {
    if (!p || p->Owner != this) return;
    if ((p->State & sfDisabled) && (event.what & (evMouse | evKeyboard | evCommand))) return;
    if (Phase == phPreProcess && !(p->Options & ofPreProcess)) return;
    if (Phase == phPostProcess && !(p->Options & ofPostProcess)) return;
    if (event.what & p->EventMask) p->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what & (evKeyboard | evCommand)) {
        Phase = phPreProcess;
        ForEach([&](TView* p) { DoHandleEvent(p, event); });
        Phase = phFocused;
        DoHandleEvent(Current, event);
        Phase = phPostProcess;
        ForEach([&](TView* p) { DoHandleEvent(p, event); });
        Phase = phFocused;
    } else {
        Phase = phFocused;
        // The view is picked before the disabled test, so a disabled view in front keeps the event
        // from those behind it.
        if (event.what & evMouse)
            DoHandleEvent(FirstThat([&](const TView* p) { return p->ContainsMouse(event); }),
                          event);
        else if (event.what != evNothing)
            ForEach([&](TView* p) { DoHandleEvent(p, event); });
    }
}

void TGroup::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfActive | sfDragging))
        ForEach([&](TView* p) { p->SetState(aState & (sfActive | sfDragging), enable); });
    if ((aState & sfFocused) && Current) Current->SetState(sfFocused, enable);
}

TCommand TGroup::Execute() {
    struct Depth {
        Depth() { ++LoopDepth; }
        ~Depth() { --LoopDepth; }
    } depth;
    // When Valid refuses, EndState is cleared and the event loop starts again.
    do {
        EndState = 0;
        do {
            TEvent e;
            GetEvent(e);
            struct Busy {
                Busy() { ++Dispatching; }
                ~Busy() { --Dispatching; }
            } busy;
            HandleEvent(e);
            if (e.what != evNothing) EventError(e);
        } while (EndState == 0);
    } while (!Valid(EndState));
    return EndState;
}

TCommand TGroup::ExecView(TView* p) {
    if (!p) return cmCancel;
    struct Restore {
        TGroup* self;
        TView* p;
        std::uint16_t options;
        TGroup* owner;
        TView* top;
        TView* current;
        TCommandSet commands;
        ~Restore() {
            // The earlier current view may have been taken out meanwhile; IndexOf compares
            // addresses without reading through them.
            if (self->IndexOf(current) < 0) current = nullptr;
            if (current)
                self->SetCurrent(current, leaveSelect);
            else {
                self->SetCurrent(nullptr, normalSelect);
            }
            // A view that came without an owner goes back to the caller, so release keeps it alive
            // for the lines below.
            if (!owner) (void)self->Remove(p).release();
            p->SetState(sfModal, false);
            p->Options = options;
            TheTopView = top;
            SetCommands(commands);
            if (!current) self->ResetCurrent();
        }
    } restore{this, p, p->Options, p->Owner, TheTopView, Current, GetCommands()};

    TheTopView = p;
    // Keeps SelectNext and ResetCurrent from choosing the modal view while it runs.
    p->Options &= std::uint16_t(~ofSelectable);
    p->SetState(sfModal, true);
    SetCurrent(p, enterSelect);
    if (!restore.owner) InsertView(std::unique_ptr<TView>(p), Front());
    return p->Execute();
}

void TGroup::EndModal(TCommand command) {
    if (State & sfModal)
        EndState = command;
    else
        TView::EndModal(command);
}

bool TGroup::Valid(TCommand command) {
    // Releasing the focus asks only the current view, and only if it has ofValidate; other
    // commands need the consent of every subview.
    if (command == cmReleasedFocus)
        return !Current || !(Current->Options & ofValidate) || Current->Valid(command);
    for (TView* v : Snapshot())
        if (v->Owner == this && !v->Valid(command)) return false;
    return true;
}

THelpCtx TGroup::GetHelpCtx() {
    THelpCtx h = Current ? Current->GetHelpCtx() : hcNoContext;
    if (h == hcNoContext) h = TView::GetHelpCtx();
    return h;
}

void TGroup::EventError(TEvent& event) {
    // An event nobody handled climbs from owner to owner; here a group without an owner drops it.
    if (Owner) Owner->EventError(event);
}

std::size_t TGroup::DataSize() {
    std::size_t n = 0;
    for (auto& v : Subviews) n += v->DataSize();
    return n;
}

void TGroup::GetData(void* rec) {
    // Records lie end to end, the back view's first: sizes 2, 4 and 1 start at 0, 2 and 6, so rec
    // needs DataSize() = 7 bytes. SetData must walk in the same order.
    std::size_t at = 0;
    for (auto& v : Subviews) {
        v->GetData(static_cast<char*>(rec) + at);
        at += v->DataSize();
    }
}

void TGroup::SetData(const void* rec) {
    std::size_t at = 0;
    for (auto& v : Subviews) {
        v->SetData(static_cast<const char*>(rec) + at);
        at += v->DataSize();
    }
}
