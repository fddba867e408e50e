// Which long operation runs; selects the status line's help context.
#pragma once

#include <cstdint>

using TStatusPhase = std::int16_t;

inline constexpr TStatusPhase spIdle = 0;
inline constexpr TStatusPhase spSearchStart = 1;
inline constexpr TStatusPhase spProgressA = 101;
inline constexpr TStatusPhase spProgressB = 102;
inline constexpr TStatusPhase spSearchFinish = 119;
inline constexpr TStatusPhase spDiskRead = 131;

extern TStatusPhase StatusPhase;
