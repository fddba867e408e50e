/*
 * Follows the list's cmFileFocused broadcasts and puts the focused entry's name into the line, cut
 * to MaxLen.
 */
#include "tv/file_dialog/file_dialog_input.h"

#include "platform/cp866.h"
#include "platform/path.h"
#include "tv/file_dialog/file_dialog_list.h"

TFileInputLine::TFileInputLine(const TRect& bounds, int maxLen, const std::string* wildCard)
    : TInputLine(bounds, maxLen), WildCard(wildCard) {
    EventMask |= evBroadcast;
}

void TFileInputLine::HandleEvent(TEvent& event) {
    TInputLine::HandleEvent(event);
    // While the line itself is selected the broadcast is ignored, so it cannot overwrite what the
    // user types.
    if (event.what != evBroadcast || event.message.command != cmFileFocused || (State & sfSelected))
        return;
    const auto* list = event.message.InfoAs<const TFileList>();
    const TDirEntry* e = list ? list->FocusedEntry() : nullptr;
    if (!e) return;
    // As the screen shows names; the dialog turns the line back into the
    // name on disk.
    Data = cp866::TextOf(e->Name);
    if (e->Directory) Data += '/' + cp866::TextOf(*WildCard);
    if (int(Data.size()) > MaxLen) Data.resize(std::size_t(MaxLen));
    SelectAll(false);
}
