// The exit: what the transfer file hands over, asked before quitting.
#include "app/gear_app.h"
#include "app/gear_texts.h"
#include "app/signals.h"
#include "common/work_files.h"
#include "platform/text_file.h"
#include "tv/controls/message_box.h"

namespace {

// The first line of the file; empty when it is missing or unreadable.
std::string FirstLine(const std::string& name) {
    std::string line;
    if (ReadTextFile(name, [&](TTextFile& f) { line = f.ReadLn(); }) != ioOK) line.clear();
    return line;
}

}  // namespace

void TGearApp::ExitRequest() {
    const std::string line = FirstLine(TWorkFiles::TransferFileName);
    // Columns 59 to 73: the four gears of a hand-off line.
    const std::string gears = line.size() > 58 ? line.substr(58, 15) : std::string();
    if (MessageBox(ExitQuestionText(line.empty(), gears),
                   mfInformation | mfYesButton | mfNoButton) == cmYes) {
        // The box is gone from the screen while the signal sounds.
        FlushNow();
        Host.PlaySignal(TSignal::SignalAttention);
        PutEvent(TEvent::Command(cmQuit));
        return;
    }
    MessageBox(ExitExplanationText(line.empty(), gears), mfConfirmation | mfOKButton);
}
