// TGroup: a view made of views. It owns its subviews, draws them, and
// passes events on: keys and commands in three phases (views with
// ofPreProcess, the current view, views with ofPostProcess), mouse events to
// the front-most view under the mouse, broadcasts to every subview.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "tv/core/view.h"

enum selectMode { normalSelect, enterSelect, leaveSelect };

class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    ~TGroup() override;

    // Inserts p in front of all other subviews and returns it.
    template <class T>
    T* Insert(std::unique_ptr<T> p) {
        T* raw = p.get();
        InsertView(std::unique_ptr<TView>(std::move(p)), Front());
        return raw;
    }
    // Inserts p directly in front of target (nullptr: behind all).
    template <class T>
    T* InsertBefore(std::unique_ptr<T> p, TView* target) {
        T* raw = p.get();
        InsertView(std::unique_ptr<TView>(std::move(p)), target);
        return raw;
    }
    // Takes p out; the caller gets it back (nullptr when p is not ours).
    // Inside event handling use Destroy instead, which deletes it later.
    std::unique_ptr<TView> Remove(TView* p);

    // Subviews from the back to the front; insertion order, that is, until
    // something is brought to the front.
    std::span<const std::unique_ptr<TView>> Views() const { return Subviews; }
    TView* Front() const { return Subviews.empty() ? nullptr : Subviews.back().get(); }
    TView* First() const { return Front(); }
    int IndexOf(const TView* p) const;

    // Calls f for every subview, front to back; safe when f removes views.
    template <class F>
    void ForEach(F&& f) {
        for (TView* p : Snapshot())
            if (p->Owner == this) f(p);
    }
    template <class P>
    TView* FirstThat(P&& pred) const {
        for (auto it = Subviews.rbegin(); it != Subviews.rend(); ++it)
            if (pred(it->get())) return it->get();
        return nullptr;
    }
    // The front-most subview with all these state bits and options.
    TView* FirstMatch(std::uint16_t state, std::uint16_t options) const;

    TView* Current = nullptr;
    void SetCurrent(TView* p, selectMode mode);
    void ResetCurrent();
    // Selects the next selectable subview: forwards false is the Tab
    // direction (insertion order), true the Shift+Tab one.
    void SelectNext(bool forwards);
    bool FocusNext(bool forwards);

    void Draw() override;
    void Redraw() { Draw(); }
    void ChangeBounds(const TRect& bounds) override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    TCommand Execute() override;
    // Runs p modally in this group (inserting it for the time when it has no
    // owner), until it ends with EndModal and its Valid agrees; afterwards
    // focus, the top view and the command set are as they were.
    TCommand ExecView(TView* p);
    void EndModal(TCommand command) override;
    bool Valid(TCommand command) override;
    THelpCtx GetHelpCtx() override;
    virtual void EventError(TEvent& event);

    std::size_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

    enum phaseType { phFocused, phPreProcess, phPostProcess };
    phaseType Phase = phFocused;
    TCommand EndState = 0;

    // How many modal loops run, one inside the other, and how many events
    // are being handled right now (destroyed views are deleted at zero).
    // Kept as the framework's: the counts are of the one event loop.
    static int LoopDepth;    // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
    static int Dispatching;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

protected:
    // In front of target; nullptr: behind all.
    void InsertView(std::unique_ptr<TView> p, TView* target);
    // Deletes every subview, front to back.
    void DeleteAll();

private:
    std::vector<TView*> Snapshot() const;
    void FocusView(TView* p, bool enable);
    void DoHandleEvent(TView* p, TEvent& event);

    std::vector<std::unique_ptr<TView>> Subviews;  // back to front

    friend class TView;
    friend struct TViewClip;
};
