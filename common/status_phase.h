// Which long operation runs; selects the status line's help context.
#pragma once

#include <cstdint>

enum TStatusPhase : std::int16_t {
    spIdle = 0,
    spSearchStart = 1,
    spProgress = 101,
    spSearchFinish = 119,
    spDiskRead = 131,
};
