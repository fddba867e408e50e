/*
 * Draws the path on one row and the focused entry on the next. The second row follows the
 * cmFileFocused broadcasts: HandleEvent copies the entry out of the list, so later drawing does
 * not depend on the list's vector, which each directory read replaces. Path is plain data, and a
 * change to it shows at the next draw.
 */
#include "tv/file_dialog/file_dialog_info.h"

#include <cstdio>
#include <ctime>

#include "platform/cp866.h"
#include "tv/file_dialog/file_dialog_list.h"

namespace {
constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A text too long for the row keeps its end, where the names are.
std::string Fit(const std::string& s, int width) {
    if (width <= 0) return {};
    if (int(s.size()) <= width) return s;
    // Two cells or fewer leave no room for dots and text, so only the tail is kept.
    if (width <= 2) return s.substr(s.size() - std::size_t(width));
    return ".." + s.substr(s.size() - std::size_t(width - 2));
}
}  // namespace

// Without evBroadcast in the mask the focus messages would not get here.
TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) { EventMask |= evBroadcast; }

TPalette TFileInfoPane::GetPalette() const { return palettes::InfoPane; }

// In a row of 40, "Directory" and the 21 characters of the date take 30. The name may then use
// max(20, 9) = 20 cells, so one longer than 10 pushes the end of the date off the row.
std::string TFileInfoPane::EntryText(const TDirEntry& e, int width) {
    std::string right;
    if (e.Name != "..") {
        char buf[64];
        if (e.Directory)
            std::snprintf(buf, sizeof buf, "Directory");
        else
            std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(e.Size));
        right = buf;
        const std::time_t t = std::time_t(e.Time);
        std::tm tm{};
        // A time that cannot be converted leaves the date out and keeps the size.
        if (::localtime_r(&t, &tm)) {
            std::snprintf(buf, sizeof buf, "  %s %2d, %04d  %2d:%02d", kMonths[tm.tm_mon],
                          tm.tm_mday, tm.tm_year + 1900, tm.tm_hour, tm.tm_min);
            right += buf;
        }
    }
    // The name gets what the size and date leave, at least half the row.
    const int nameRoom = std::max(width / 2, width - int(right.size()) - 1);
    std::string s = cp866::TextOf(e.Name);
    if (s.size() > std::size_t(std::max(0, nameRoom))) s.resize(std::size_t(std::max(0, nameRoom)));
    const int gap = width - int(s.size()) - int(right.size());
    if (gap > 0) s += std::string(std::size_t(gap), ' ');
    s += right;
    if (int(s.size()) > width) s.resize(std::size_t(std::max(0, width)));
    return s;
}

void TFileInfoPane::Draw() {
    const std::uint8_t color = MapColor(1);
    const int room = Size.x - 2;
    TDrawBuffer b;
    for (int y = 0; y < Size.y; ++y) {
        b.MoveChar(0, ' ', color, Size.x);
        if (y == 0) b.MoveStr(1, Fit(cp866::TextOf(Path), room), color);
        if (y == 1 && Entry) b.MoveStr(1, EntryText(*Entry, room), color);
        WriteLine(0, y, Size.x, 1, b);
    }
}

void TFileInfoPane::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // The event is not cleared, since the name line listens to the same broadcast.
    if (event.what != evBroadcast || event.message.command != cmFileFocused) return;
    if (const auto* list = event.message.InfoAs<const TFileList>()) {
        if (const TDirEntry* e = list->FocusedEntry())
            Entry = *e;
        else
            Entry.reset();
        DrawView();
    }
}
