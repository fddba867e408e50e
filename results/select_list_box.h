// The list of a selection window: the framework's list keys and mouse, and
// the choice of a line into SelectionLine.
#pragma once

#include <memory>
#include <string>

#include "common/list_mode.h"
#include "common/machine_settings.h"
#include "results/line_collection.h"
#include "results/select_commands.h"
#include "tv/controls/list_box.h"

class TSelectListBox : public TListBox {
public:
    // One column, no scroll bar. In results mode a chosen line is joined to
    // the settings it was found for: the header line as the list opens, since
    // new settings may be entered while the window stays open.
    TSelectListBox(const TRect& bounds, ListMode mode, std::string& selection,
                   const TMachineSettings& settings);

    // Takes the window's lines (nullptr releases them) and focuses the
    // first. They are held here rather than as the list box's string
    // collection, which would copy every line.
    void NewLines(std::unique_ptr<TLineCollection> lines);
    std::string GetText(int item, int maxLen) override;

    // The framework's list handling, then cmChoose and cmCancel (left
    // unhandled, for the window to see next).
    void HandleEvent(TEvent& event) override;

    // cmChoose: the focused line, in results mode as an archive line (an
    // empty list leaves the selection as it is); cmCancel: no line.
    void TakeCommand(TCommand command);

    // The first 35 characters of the header line, two blanks and the first
    // 40 characters of the result line: the archive line of a result.
    static std::string ArchiveLineOf(const std::string& headerLine, const std::string& resultLine);

    const ListMode Mode;

private:
    std::string& Selection;
    const std::string ResultsHeader;
    std::unique_ptr<TLineCollection> LinesHeld;
};
