// tvdemo: the windowing library on the real terminal.
#include <cstdio>
#include <string>
#include <string_view>

#include "examples/tvdemo/demo_app.h"
#include "hobgears_version.h"
#include "platform/ncurses_terminal.h"

int main(int argc, char** argv) {
    // Checked before the terminal is opened, so the version goes out as plain output; with a
    // further argument the demo starts instead.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("tvdemo (hobgears) %s\n", HOBGEARS_VERSION);
        return 0;
    }
    std::string error;
    auto terminal = TNcursesTerminal::Open(error);
    if (!terminal) {
        std::fprintf(stderr, "tvdemo: %s\n", error.c_str());
        return 1;
    }
    {
        // The inner block destroys the app, which holds the terminal's use, before Restore runs.
        TDemoApp app(*terminal);
        app.Run();
    }
    terminal->Restore();
    return 0;
}
