// tvdemo: the windowing library on the real terminal.
#include <cstdio>
#include <string>

#include "examples/tvdemo/demo_app.h"
#include "platform/ncurses_terminal.h"

int main() {
    std::string error;
    auto terminal = TNcursesTerminal::Open(error);
    if (!terminal) {
        std::fprintf(stderr, "tvdemo: %s\n", error.c_str());
        return 1;
    }
    {
        TDemoApp app(*terminal);
        app.Run();
    }
    terminal->Restore();
    return 0;
}
