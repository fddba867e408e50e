// The mode of a selection window; callers pass the numeric values.
#pragma once

#include <cstdint>

enum class ListMode : std::uint8_t {
    lmArchive = 1,
    lmResults = 2,
    lmSuitable = 3,
};

inline constexpr ListMode lmArchive = ListMode::lmArchive;
inline constexpr ListMode lmResults = ListMode::lmResults;
inline constexpr ListMode lmSuitable = ListMode::lmSuitable;
