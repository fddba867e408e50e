// Every colour of the framework, as data. A view's palette maps its own
// colour indices (1-based) to indices of its owner's palette; the
// application's palette at the top gives the attribute bytes (background in
// the high nibble, foreground in the low).
#pragma once

#include <cstdint>
#include <string_view>

using TPalette = std::string_view;  // bytes; entry i (1-based) is at [i - 1]

namespace palettes {

// The application: the attributes of the classic look.
extern const TPalette App;

// Windows and dialogs, into the application's palette.
extern const TPalette BlueWindow;
extern const TPalette CyanWindow;
extern const TPalette GrayWindow;
extern const TPalette Dialog;

// Views, into their owner's palette (a window's or a dialog's).
extern const TPalette Background;
extern const TPalette Frame;
extern const TPalette Button;
extern const TPalette Label;
extern const TPalette StaticText;
extern const TPalette InputLine;
extern const TPalette ListViewer;
// A list viewer in a plain window, whose palette has no list colours: the
// window's text, its selected text as the focus bar, the frame's divider.
extern const TPalette WindowListViewer;
extern const TPalette ScrollBar;
extern const TPalette Scroller;
extern const TPalette Editor;
extern const TPalette Indicator;
extern const TPalette Cluster;
extern const TPalette MenuView;
extern const TPalette StatusLine;
// The file dialog's info pane and the calculator's display, in a dialog.
extern const TPalette InfoPane;
extern const TPalette CalcDisplay;
// The ↓ beside an input line (arrow, sides) and the list it opens, in a dialog.
extern const TPalette History;
extern const TPalette HistoryWindow;

}  // namespace palettes

// What shadows leave of the cells they fall on: the character stays, the
// attribute becomes this.
inline constexpr std::uint8_t kShadowAttr = 0x08;
// Shown where a view asks for a colour its owners cannot give.
inline constexpr std::uint8_t kErrorAttr = 0xCF;
