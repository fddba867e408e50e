/*
 * Shows the keys that fit the current help context and turns clicks and key presses into commands.
 * Refresh reads the context from the top view and FindItems picks the matching definition, which
 * Draw, ItemAt and HandleEvent then use. Def and Pressed point into Defs, so that vector must not
 * change once they are set.
 */
#include "tv/controls/status_line.h"

#include <algorithm>

#include "tv/core/draw_buffer.h"
#include "tv/core/program.h"

TStatusItem NewStatusKey(std::string_view text, TKeyCode keyCode, TCommand command) {
    return TStatusItem{std::string(text), keyCode, command};
}

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TStatusLineBase(bounds), Defs(std::move(defs)) {
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    // Needed for cmCommandSetChanged to arrive, which redraws the keys as enabled or greyed.
    EventMask |= evBroadcast;
    // Picks the keys for hcNoContext, so there is something to draw before the first Refresh.
    FindItems();
}

void TStatusLine::FindItems() {
    Def = nullptr;
    for (const TStatusDef& d : Defs)
        if (Context >= d.Min && Context <= d.Max) {
            Def = &d;
            return;
        }
}

// Every key with a text takes the text and a blank on either side, from the
// left; a key that does not fit whole is left out but still takes its room.
void TStatusLine::Draw() {
    TDrawBuffer b;
    // The low byte is the colour of plain text, the high byte that of the part between ~ marks.
    const std::uint16_t normal = GetColor(0x0301);
    b.MoveChar(0, ' ', std::uint8_t(normal), Size.x);
    int x = 0;
    if (Def) {
        for (const TStatusItem& k : Def->Items) {
            if (k.Text.empty()) continue;
            const int l = CStrLen(k.Text);
            // Only the leading blank and the text must fit. In 20 columns, a key of length 9 is
            // drawn at x = 10, its last blank falling past the edge, but not at x = 11.
            if (x + l < Size.x) {
                const bool on = CommandEnabled(k.Command);
                const std::uint16_t c =
                    GetColor(&k == Pressed ? (on ? 0x0604 : 0x0505) : (on ? 0x0301 : 0x0202));
                b.MoveChar(x, ' ', std::uint8_t(c), 1);
                b.MoveCStr(x + 1, k.Text, c);
                b.MoveChar(x + l + 1, ' ', std::uint8_t(c), 1);
            }
            x += l + 2;
        }
    }
    // The separator takes two columns, so at least one must be left for the hint.
    if (x < Size.x - 2) {
        const std::string hint = Hint(Context);
        if (!hint.empty()) {
            b.MoveStr(x, kHintSeparator, std::uint8_t(normal));
            x += int(kHintSeparator.size());
            b.MoveBuf(x, hint, std::uint8_t(normal), std::min<int>(int(hint.size()), Size.x - x));
        }
    }
    WriteLine(0, 0, Size.x, 1, b);
}

TPalette TStatusLine::GetPalette() const { return palettes::StatusLine; }

const TStatusItem* TStatusLine::ItemAt(int x) const {
    if (!Def) return nullptr;
    int i = 0;
    for (const TStatusItem& k : Def->Items) {
        if (k.Text.empty()) continue;
        const int l = CStrLen(k.Text);
        // The same test and the same advance as in Draw; if they differed, clicks would hit other
        // keys than those shown. The blanks on either side belong to the key.
        if (i + l < Size.x && x >= i && x < i + l + 2) return &k;
        i += l + 2;
    }
    return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
    TStatusLineBase::HandleEvent(event);
    switch (event.what) {
        case evMouseDown: {
            // Only the left button presses keys, as everywhere in the
            // program; the status line sees clicks before anyone can drop them.
            if (event.mouse.buttons != mbLeftButton) break;
            // The key under the mouse shows pressed while the button is held.
            const TStatusItem* at = nullptr;
            do {
                const TStatusItem* k = MouseInView(event.mouse.where)
                                           ? ItemAt(MakeLocal(event.mouse.where).x)
                                           : nullptr;
                // Redraws only when the mouse moves onto another key or off the keys.
                if (k != at) {
                    at = k;
                    Pressed = k;
                    DrawView();
                }
            } while (MouseEvent(event, evMouseMove | evMouseAuto));
            Pressed = nullptr;
            // The command goes out on release, for the key under the mouse at that moment; letting
            // go elsewhere issues nothing. It is queued, since the click itself is cleared.
            if (at && CommandEnabled(at->Command)) PutEvent(TEvent::Command(at->Command));
            ClearEvent(event);
            DrawView();
            break;
        }
        case evKeyDown:
            if (Def)
                for (const TStatusItem& k : Def->Items)
                    if (k.KeyCode != kbNoKey && event.keyDown.keyCode == k.KeyCode &&
                        CommandEnabled(k.Command)) {
                        // The key press becomes the command in place and isn't cleared, so whoever
                        // handles this event next sees the command.
                        event = TEvent::Command(k.Command);
                        return;
                    }
            break;
        case evBroadcast:
            if (event.message.command == cmCommandSetChanged) DrawView();
            break;
    }
}

std::string TStatusLine::Hint(THelpCtx) { return {}; }

void TStatusLine::Update() {
    // Refresh has to come first in the test: it must run even when there is no Application to
    // flush.
    if (Refresh() && Application) Application->FlushNow();
}

bool TStatusLine::Refresh() {
    TView* top = TopView();
    const THelpCtx h = top ? top->GetHelpCtx() : hcNoContext;
    // An unchanged context costs no redraw, so frequent calls are cheap.
    if (h == Context) return false;
    Context = h;
    FindItems();
    DrawView();
    return true;
}
