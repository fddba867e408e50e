/*
 * Gives a window the keys and commands of a dialog. Esc takes two passes: it is queued as
 * cmCancel, which then comes back as a command and ends the modal run.
 */
#include "tv/core/dialog.h"

TDialog::TDialog(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber) {
    GrowMode = 0;
    Flags = wfMove | wfClose;
    Palette = wpGrayWindow;
}

TPalette TDialog::GetPalette() const { return palettes::Dialog; }

void TDialog::HandleEvent(TEvent& event) {
    // The window and its controls go first; a key that one of them clears no longer matches below.
    TWindow::HandleEvent(event);
    if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == kbEsc) {
            ClearEvent(event);
            PutEvent(TEvent::Command(cmCancel));
        } else if (event.keyDown.keyCode == kbEnter) {
            ClearEvent(event);
            // Straight to this dialog's controls: queued through the program,
            // the broadcast would press the default buttons of every window.
            Message(this, evBroadcast, cmDefault);
        }
    } else if (event.what == evCommand) {
        switch (event.message.command) {
            case cmOK:
            case cmCancel:
            case cmYes:
            case cmNo:
                // When not modal, the command stays uncleared for others to handle.
                if (State & sfModal) {
                    EndModal(event.message.command);
                    ClearEvent(event);
                }
                break;
            default: break;
        }
    }
}

// Cancelling skips the window's check, so invalid input can't hold the dialog open.
bool TDialog::Valid(TCommand command) { return command == cmCancel || TWindow::Valid(command); }
