#include "tv/core/palettes.h"

namespace palettes {

namespace {
constexpr char kApp[] =
    // 1: desktop background
    "\x71"
    // 2-7: menus and status line: normal, disabled, hot letter, selected,
    // selected disabled, selected hot letter
    "\x70\x78\x74\x20\x28\x24"
    // 8-15: blue window: frame passive, frame active, frame icons, scroll
    // bar page, scroll bar controls, text, selected text, reserved
    "\x17\x1F\x1A\x31\x31\x1E\x71\x00"
    // 16-23: cyan window
    "\x37\x3F\x3A\x13\x13\x3E\x21\x00"
    // 24-31: gray window
    "\x70\x7F\x7A\x13\x13\x70\x7F\x00"
    // 32-63: dialog
    "\x70\x7F\x7A"          // 32-34 frame passive, frame active, frame icons
    "\x31\x31"              // 35-36 scroll bar page, controls
    "\x70"                  // 37    static text
    "\x70\x7F\x7E"          // 38-40 label normal, label of the focused view, hot letter
    "\x20\x2B\x2F\x78\x2E"  // 41-45 button normal, default, focused, disabled, hot letter
    "\x70"                  // 46    button shadow (on the dialog's colour)
    "\x30\x3F\x3E"          // 47-49 cluster normal, selected, hot letter
    "\x1F\x2F\x1A"          // 50-52 input line, selected text, arrows
    "\x20\x72\x31\x31"      // 53-56 history arrow, sides, scroll bar page, controls
    "\x30\x2F\x3E\x31"      // 57-60 list normal, focused item, selected item, divider
    "\x30\x38\x00";         // 61-63 info pane, cluster disabled, reserved

constexpr char kBlueWindow[] = "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F";
constexpr char kCyanWindow[] = "\x10\x11\x12\x13\x14\x15\x16\x17";
constexpr char kGrayWindow[] = "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F";
constexpr char kDialog[] =
    "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F";

// Frame: passive frame, passive title, active frame, active title, icons.
constexpr char kFrame[] = "\x01\x01\x02\x02\x03";
constexpr char kBackground[] = "\x01";
// Button: normal, default, focused, disabled, hot letter (three times), shadow.
constexpr char kButton[] = "\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F";
// Label: normal, link focused, hot letter, hot letter with the link focused.
constexpr char kLabel[] = "\x07\x08\x09\x09";
constexpr char kStaticText[] = "\x06";
// Input line: passive, active, selected text, arrows.
constexpr char kInputLine[] = "\x13\x13\x14\x15";
// List viewer: active, inactive, focused item, selected item, divider.
constexpr char kListViewer[] = "\x1A\x1A\x1B\x1C\x1D";
constexpr char kWindowListViewer[] = "\x06\x06\x07\x07\x01";
// Scroll bar: page, arrows, thumb.
constexpr char kScrollBar[] = "\x04\x05\x05";
// Scroller: normal text, selected text.
constexpr char kScroller[] = "\x06\x07";
// Editor: normal text, selected text.
constexpr char kEditor[] = "\x06\x07";
// Editor's indicator on the frame: normal, while the window is dragged.
constexpr char kIndicator[] = "\x02\x03";
// Check boxes: normal, focused item, hot letter, hot letter focused, disabled.
constexpr char kCluster[] = "\x10\x11\x12\x12\x1F";
// Menus and the status line: normal, disabled, hot letter, selected,
// selected disabled, selected hot letter.
constexpr char kMenuView[] = "\x02\x03\x04\x05\x06\x07";
constexpr char kInfoPane[] = "\x1E";
// The display takes the input line's colour.
constexpr char kCalcDisplay[] = "\x13";
constexpr char kHistory[] = "\x16\x17";
// The history list takes the dialog's own colours: frame, scroll bar, list.
constexpr char kHistoryWindow[] =
    "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10"
    "\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x20";

template <std::size_t N>
constexpr TPalette Make(const char (&s)[N]) {
    return TPalette(s, N - 1);
}
}  // namespace

const TPalette App = Make(kApp);
const TPalette BlueWindow = Make(kBlueWindow);
const TPalette CyanWindow = Make(kCyanWindow);
const TPalette GrayWindow = Make(kGrayWindow);
const TPalette Dialog = Make(kDialog);
const TPalette Background = Make(kBackground);
const TPalette Frame = Make(kFrame);
const TPalette Button = Make(kButton);
const TPalette Label = Make(kLabel);
const TPalette StaticText = Make(kStaticText);
const TPalette InputLine = Make(kInputLine);
const TPalette ListViewer = Make(kListViewer);
const TPalette WindowListViewer = Make(kWindowListViewer);
const TPalette ScrollBar = Make(kScrollBar);
const TPalette Scroller = Make(kScroller);
const TPalette Editor = Make(kEditor);
const TPalette Indicator = Make(kIndicator);
const TPalette Cluster = Make(kCluster);
const TPalette MenuView = Make(kMenuView);
const TPalette StatusLine = Make(kMenuView);
const TPalette InfoPane = Make(kInfoPane);
const TPalette CalcDisplay = Make(kCalcDisplay);
const TPalette History = Make(kHistory);
const TPalette HistoryWindow = Make(kHistoryWindow);

}  // namespace palettes
