/*
 * Serves the held lines to the framework's list on demand and turns the window's commands into the
 * selection. The base list asks GetText for the rows it draws, so a line is copied only then or
 * when chosen.
 */
#include "results/select_list_box.h"

#include <algorithm>

namespace {

constexpr std::size_t kSettingsPart = 35, kResultPart = 40;
constexpr int kLongestLine = 255;

std::string Head(const std::string& s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }

}  // namespace

TSelectListBox::TSelectListBox(const TRect& bounds, ListMode mode, std::string& selection,
                               const TMachineSettings& settings)
    : TListBox(bounds, 1, nullptr), Mode(mode), Selection(selection),
      ResultsHeader(mode == lmResults ? settings.HeaderLine : std::string()) {}

// LinesHeld is set before the range, the focus and the redraw, since drawing asks GetText for the
// new lines.
void TSelectListBox::NewLines(std::unique_ptr<TLineCollection> lines) {
    LinesHeld = std::move(lines);
    SetRange(LinesHeld ? int(LinesHeld->Count()) : 0);
    if (Range > 0) FocusItem(0);
    DrawView();
}

std::string TSelectListBox::GetText(int item, int maxLen) {
    if (!LinesHeld || item < 0 || std::size_t(item) >= LinesHeld->Count() || maxLen <= 0) return {};
    return std::string(LinesHeld->At(std::size_t(item)).substr(0, std::size_t(maxLen)));
}

// The parts are cut but not padded: full ones give 35 + 2 + 40 = 77 characters, while a
// 30-character header starts the result at column 33 instead of 38.
std::string TSelectListBox::ArchiveLineOf(const std::string& headerLine,
                                          const std::string& resultLine) {
    return Head(headerLine, kSettingsPart) + "  " + Head(resultLine, kResultPart);
}

void TSelectListBox::TakeCommand(TCommand command) {
    if (command == cmCancel) {
        Selection.clear();
    } else if (command == cmChoose && Range > 0) {
        // Nothing is lost here, as the collection keeps at most 255 bytes of a line.
        Selection = GetText(Focused, kLongestLine);
        if (Mode == lmResults) Selection = ArchiveLineOf(ResultsHeader, Selection);
    }
}

void TSelectListBox::HandleEvent(TEvent& event) {
    TListBox::HandleEvent(event);
    if (event.what == evCommand) TakeCommand(event.message.command);
}
