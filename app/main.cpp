// hobgears NUMBER NAME: the interactive program, started by the calling
// program with the machine's number and name, in the directory that holds
// the machine's files. The chosen train is handed back in "davuz.trn".
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/arguments.h"
#include "app/gear_app.h"
#include "hobgears_version.h"
#include "platform/clock.h"
#include "platform/ncurses_terminal.h"
#include "platform/speaker.h"
#include "platform/speaker_alsa.h"

int main(int argc, char** argv) {
    // For packaging and support; a machine number never reads so.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("hobgears (hobgears) %s\n", HOBGEARS_VERSION);
        return 0;
    }
    // Asked by a person at a shell, not by the calling program: say how it
    // is started rather than take "--help" for a machine number.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::printf(
            "usage: hobgears NUMBER NAME\n"
            "Change gears for the differential of a gear-hobbing machine. NUMBER names\n"
            "the machine's dictionary (NUMBER.dat) and archive (NUMBER.ar) in the current\n"
            "directory; the chosen train is handed back in davuz.trn. See hobgears(1).\n");
        return 0;
    }
    std::string error;
    auto terminal = TNcursesTerminal::Open(error);
    if (!terminal) {
        std::fprintf(stderr, "hobgears: %s\n", error.c_str());
        return 1;
    }
    TSystemClock clock;
    const TSpeakerBackend backends[] = {
        {"alsa", OpenAlsaSpeaker}, {"pcspkr", OpenPcSpeaker}, {"console", OpenConsoleSpeaker}};
    const char* choice = std::getenv(kSpeakerEnv);
    auto speaker = OpenSpeaker(choice ? choice : "", backends, clock);
    {
        TGearApp app(*terminal, *speaker);
        app.Start(ProgramArguments(argc, argv));
        app.Run();
    }
    terminal->Restore();
    return 0;
}
