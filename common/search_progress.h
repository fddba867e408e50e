// Figures of the running or last search, shown by the status-line hint, and
// the events in which the search hands them to its host.
#pragma once

#include <cstdint>

struct TSearchProgress {
    std::int16_t Percent = 0;
    std::int32_t Found = 0;
    bool operator==(const TSearchProgress&) const = default;
};

// What the search has come to. In one search: Start, then for each driving
// gear a Step followed by a Train for each train it accepts, Finish once
// the files are written, Done at the end.
enum class TSearchStage : std::uint8_t { Start, Step, Train, Finish, Done };

struct TSearchEvent {
    TSearchStage Stage = TSearchStage::Start;
    std::int16_t Percent = 0;
    std::int32_t Found = 0;
    bool operator==(const TSearchEvent&) const = default;
};
