// One opening of a menu, from its top view (the bar, or a box on its own)
// until an item is chosen or the menu is left. It takes the events one by
// one; the boxes it opens live in the top view's owner, in front of all.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "tv/controls/menu_view.h"

class TMenuSession {
public:
    // Highlights the top view's default item.
    explicit TMenuSession(TMenuView& root);
    // Closes what is still open and takes the highlight off.
    ~TMenuSession();
    TMenuSession(const TMenuSession&) = delete;
    TMenuSession& operator=(const TMenuSession&) = delete;

    void Handle(TEvent& event);
    bool Done() const { return Finished; }
    // The command chosen, or 0.
    TCommand Result() const { return Command; }
    // A command from elsewhere (a status-line key, say) that left the menu;
    // the menu's owner puts it back to be handled.
    const std::optional<TEvent>& Repost() const { return Unhandled; }
    // The open views, the top view first.
    const std::vector<TMenuView*>& Chain() const { return Views; }

private:
    TMenuView* Top() const { return Views.back(); }
    void HandleKey(TEvent& event);
    void HandleMouse(TEvent& event);
    void Select(TMenuView* v, int index);
    // Moves the highlight of v by step items, over separator lines, round.
    void Move(TMenuView* v, int step);
    void MoveBar(int step);
    // Opens the submenu of the top view's highlighted item.
    void Open();
    void CloseTo(std::size_t depth);
    // Enter on the highlighted item of the top view.
    void Choose();
    void Finish(TCommand command);

    std::vector<TMenuView*> Views;
    bool AutoOpen = false;     // moving along the bar opens submenus
    bool MouseActive = false;  // a button went down in the menu
    bool Finished = false;
    TCommand Command = 0;
    std::optional<TEvent> Unhandled;
};
