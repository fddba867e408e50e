// The speaker: plays a sequence of tones as one continuous sound and returns
// when the last tone has ended. Backends (the sound card through ALSA, the PC
// speaker input device, the console's tone generator) each live in a file of
// their own; when none can sound, a silent speaker keeps the same timing, so
// the program's rhythm is the same on every machine.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

struct TTone {
    std::uint16_t DurationMs = 0;
    std::uint16_t FrequencyHz = 0;
    bool operator==(const TTone&) const = default;
};

// The length of a sequence in milliseconds.
std::int64_t TotalMs(std::span<const TTone> tones);

class TSpeaker {
public:
    virtual ~TSpeaker() = default;
    // Blocks until the sequence has sounded; the speaker is silent afterwards.
    virtual void Play(std::span<const TTone> tones) = 0;
    // The backend's name, as the environment variable chooses it.
    virtual std::string_view Name() const = 0;
};

// No sound; waits as long as the tones would last.
class TSilentSpeaker final : public TSpeaker {
public:
    explicit TSilentSpeaker(TClock& clock) : Clock(clock) {}
    void Play(std::span<const TTone> tones) override;
    std::string_view Name() const override { return "silent"; }

private:
    TClock& Clock;
};

// For tests: keeps every sequence it is given, and takes no time.
class TRecordingSpeaker final : public TSpeaker {
public:
    void Play(std::span<const TTone> tones) override {
        Played.emplace_back(tones.begin(), tones.end());
    }
    std::string_view Name() const override { return "recording"; }

    std::vector<std::vector<TTone>> Played;
};

// A backend that can be tried: nullptr when it cannot sound here, found out
// at once (no waiting for a device).
struct TSpeakerBackend {
    std::string_view Name;
    std::unique_ptr<TSpeaker> (*Open)(TClock& clock);
};

// The environment variable that picks a backend by its name, or "silent".
inline constexpr const char* kSpeakerEnv = "HOBGEARS_SOUND";

// The backend that `choice` names, or with an empty choice the first of
// `backends` that opens; the silent speaker when none does (or the named one
// cannot, or the name is unknown).
std::unique_ptr<TSpeaker> OpenSpeaker(std::string_view choice,
                                      std::span<const TSpeakerBackend> backends, TClock& clock);

// The two backends that need nothing beyond the kernel: the PC speaker input
// device ("PC Speaker", EV_SND/SND_TONE) and the tone generator of a virtual
// console (KIOCSOUND on the terminal).
std::unique_ptr<TSpeaker> OpenPcSpeaker(TClock& clock);
std::unique_ptr<TSpeaker> OpenConsoleSpeaker(TClock& clock);

namespace detail {
// Plays tones by switching a tone generator at fixed moments measured from
// the start, so that the sequence never drifts; `set` gets 0 at the end.
template <class Set>
void StepTones(std::span<const TTone> tones, TClock& clock, Set&& set) {
    const std::int64_t start = clock.NowMs();
    std::int64_t at = 0;
    for (const TTone& t : tones) {
        set(t.FrequencyHz);
        at += t.DurationMs;
        const std::int64_t wait = start + at - clock.NowMs();
        if (wait > 0) clock.SleepMs(int(wait));
    }
    set(0);
}
}  // namespace detail
