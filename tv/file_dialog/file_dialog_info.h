// The file dialog's info pane: the directory and the wildcard on the first
// row; the focused entry's name, its size (or "Directory") and its date on
// the second.
#pragma once

#include <optional>
#include <string>

#include "platform/path.h"
#include "tv/core/view.h"

class TFileInfoPane : public TView {
public:
    explicit TFileInfoPane(const TRect& bounds);
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;

    // The entry's row, `width` cells wide.
    static std::string EntryText(const TDirEntry& e, int width);

    std::string Path;  // directory and wildcard, set by the dialog
    std::optional<TDirEntry> Entry;
};
