/*
 * Puts a file editor inside a window. The scroll bars and the indicator are inserted hidden on the
 * frame's edges before the editor, because its constructor takes pointers to them; the editor
 * shows and hides them as it becomes active or inactive. Title and closing depend on whether the
 * editor is the clipboard, and a cmUpdateTitle broadcast redraws the frame.
 */
#include "tv/editor/edit_window.h"

#include <memory>

#include "platform/cp866.h"
#include "tv/controls/scroll_bar.h"
#include "tv/editor/editor_indicator.h"

TEditWindow::TEditWindow(const TRect& bounds, std::string_view fileName, short number)
    : TWindow(bounds, {}, number) {
    Options |= ofTileable;
    auto hBar = std::make_unique<TScrollBar>(TRect(18, Size.y - 1, Size.x - 2, Size.y));
    hBar->GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    hBar->Hide();
    TScrollBar* h = Insert(std::move(hBar));
    auto vBar = std::make_unique<TScrollBar>(TRect(Size.x - 1, 1, Size.x, Size.y - 1));
    vBar->Hide();
    TScrollBar* v = Insert(std::move(vBar));
    auto ind = std::make_unique<TIndicator>(TRect(2, Size.y - 1, 16, Size.y));
    ind->Hide();
    TIndicator* i = Insert(std::move(ind));
    TRect r = GetExtent();
    // One cell on each side is left to the frame and the bars.
    r.Grow(-1, -1);
    Editor = Insert(std::make_unique<TFileEditor>(r, h, v, i, fileName));
}

void TEditWindow::Close() {
    // Hiding keeps alive the editor that Clipboard points to, along with its text.
    if (Editor && Editor->IsClipboard())
        Hide();
    else
        TWindow::Close();
}

std::string TEditWindow::GetTitle(int maxSize) const {
    if (!Editor) return Title;
    if (Editor->IsClipboard()) return "Clipboard";
    if (Editor->FileName.empty()) return "Untitled";
    std::string name = cp866::TextOf(Editor->FileName);
    // A long path keeps its end, where the file's own name is, and leaves
    // the frame's icons room.
    const int room = maxSize - 4;
    // With maxSize 20 the room is 16, so a longer name becomes three dots and its last 13
    // characters.
    if (room > 3 && int(name.size()) > room)
        return "..." + name.substr(name.size() - std::size_t(room - 3));
    return name;
}

void TEditWindow::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmUpdateTitle) {
        if (Frame) Frame->DrawView();
        ClearEvent(event);
    }
}

void TEditWindow::SizeLimits(TPoint& min, TPoint& max) {
    TWindow::SizeLimits(min, max);
    min = kMinEditWinSize;
}
