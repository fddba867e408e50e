/*
 * Opens the chosen or first working backend, falling back to a speaker that sleeps for the summed
 * length of the tones.
 */
#include "platform/speaker.h"

std::int64_t TotalMs(std::span<const TTone> tones) {
    std::int64_t ms = 0;
    for (const TTone& t : tones) ms += t.DurationMs;
    return ms;
}

void TSilentSpeaker::Play(std::span<const TTone> tones) {
    const std::int64_t ms = TotalMs(tones);
    if (ms > 0) Clock.SleepMs(int(ms));
}

std::unique_ptr<TSpeaker> OpenSpeaker(std::string_view choice,
                                      std::span<const TSpeakerBackend> backends, TClock& clock) {
    for (const TSpeakerBackend& b : backends) {
        if (!choice.empty() && choice != b.Name) continue;
        if (auto s = b.Open(clock)) return s;
        // A named backend that cannot open ends the search, so no other is tried instead.
        if (!choice.empty()) break;
    }
    return std::make_unique<TSilentSpeaker>(clock);
}
