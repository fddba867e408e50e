// The status line on the bottom line: the keys of the status definition
// whose help-context range holds the current context (the first such
// definition), then a hint for that context.
//
// A key works by its key code whether or not it has a text; a key with an
// empty text is not drawn. A click on a drawn key issues its command; keys
// whose command is disabled are greyed and do nothing.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tv/core/status_line_base.h"

struct TStatusItem {
    std::string Text;  // with ~ marks around the highlighted part
    TKeyCode KeyCode = kbNoKey;
    TCommand Command = 0;
};

struct TStatusDef {
    THelpCtx Min = 0, Max = 0;  // both included
    std::vector<TStatusItem> Items;
};

TStatusItem NewStatusKey(std::string_view text, TKeyCode keyCode, TCommand command);

template <class... TKeys>
TStatusDef NewStatusDef(THelpCtx min, THelpCtx max, TKeys&&... keys) {
    TStatusDef d{min, max, {}};
    d.Items.reserve(sizeof...(keys));
    (d.Items.push_back(std::forward<TKeys>(keys)), ...);
    return d;
}

class TStatusLine : public TStatusLineBase {
public:
    TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // Takes the help context of the modal view; when it differs from the one
    // shown, picks the keys anew, redraws and sends the screen out at once
    // (a long operation updates the status line while no loop runs).
    void Update() override;
    // The same without sending anything; true when it redrew.
    bool Refresh();
    // The text after the keys for a help context; none by default.
    virtual std::string Hint(THelpCtx helpCtx);

    THelpCtx ShownHelpCtx() const { return Context; }
    // The keys in effect (nullptr when no definition holds the context).
    const TStatusDef* Items() const { return Def; }

    static constexpr std::string_view kHintSeparator = "\xB3 ";  // "│ "

private:
    void FindItems();
    // The drawn key under column x, or nullptr.
    const TStatusItem* ItemAt(int x) const;

    std::vector<TStatusDef> Defs;
    const TStatusDef* Def = nullptr;
    THelpCtx Context = hcNoContext;
    const TStatusItem* Pressed = nullptr;  // under the held mouse button
};
