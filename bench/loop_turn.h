// One turn of the event loop as the program takes an event from the
// terminal: fetch, handle, idle, and the screen out. What the benchmarks of
// interactive views time per key.
#pragma once

#include "tv/core/program.h"

inline void LoopTurn(TProgram& app, const TEvent& event) {
    app.PutEvent(event);
    TEvent e;
    app.GetEvent(e);
    app.HandleEvent(e);
    app.Idle();
    app.FlushNow();
}
