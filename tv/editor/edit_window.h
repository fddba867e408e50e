// TEditWindow: a blue window with a file editor, its scroll bars and its
// indicator (shown while the window is active). The title is the file's
// name, "Untitled" for none, "Clipboard" for the clipboard's window, whose
// close only hides it. Like any view it can be inserted hidden.
#pragma once

#include <string>
#include <string_view>

#include "tv/core/window.h"
#include "tv/editor/editor.h"

class TEditWindow : public TWindow {
public:
    // The smallest size it can be dragged to.
    static constexpr TPoint kMinEditWinSize{24, 6};

    TEditWindow(const TRect& bounds, std::string_view fileName, short number);

    void Close() override;
    std::string GetTitle(int maxSize) const override;
    void HandleEvent(TEvent& event) override;
    void SizeLimits(TPoint& min, TPoint& max) override;

    TFileEditor* Editor = nullptr;
};
