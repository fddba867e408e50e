/*
 * Renders tones into one sample buffer, turning running millisecond totals into sample positions
 * and carrying the sine's phase from tone to tone.
 */
#include "platform/tone_samples.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kAmplitude = 0.4 * 32767;
constexpr double kFadeMs = 2;

// Rounds to the nearest sample: 5 ms at 44100 is 220.5 and gives 221. Converting running totals
// keeps rounding errors from adding up.
std::size_t SampleAt(std::int64_t ms, unsigned rate) {
    return std::size_t((ms * std::int64_t(rate) + 500) / 1000);
}

}  // namespace

std::vector<std::int16_t> RenderTones(std::span<const TTone> tones, unsigned rate) {
    const std::size_t total = SampleAt(TotalMs(tones), rate);
    std::vector<std::int16_t> out(total, 0);
    // At 48000 this is 96 samples; the minimum of 1 keeps the division below valid at very low
    // rates.
    const std::size_t fade = std::max<std::size_t>(1, std::size_t(rate * kFadeMs / 1000));
    double phase = 0;  // in cycles, kept in [0, 1)
    std::int64_t startMs = 0;
    for (const TTone& t : tones) {
        const std::size_t from = SampleAt(startMs, rate);
        startMs += t.DurationMs;
        const std::size_t to = SampleAt(startMs, rate);
        const double step = double(t.FrequencyHz) / rate;
        for (std::size_t i = from; i < to; ++i) {
            const std::size_t edge = std::min(i, total - 1 - i);
            const double gain = edge < fade ? double(edge) / fade : 1.0;
            out[i] = std::int16_t(
                std::lround(kAmplitude * gain * std::sin(2 * std::numbers::pi * phase)));
            phase += step;
            phase -= std::floor(phase);
        }
    }
    return out;
}
