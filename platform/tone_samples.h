// A tone sequence as sound samples: one sine whose phase runs on across the
// tones, so that changing the frequency makes no click, with a short fade at
// the very start and end.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/speaker.h"

inline constexpr unsigned kToneSampleRate = 48000;

// Signed 16-bit mono samples at `rate`; tone k takes the samples from
// round(rate * start_k / 1000) up to the next tone's start.
std::vector<std::int16_t> RenderTones(std::span<const TTone> tones,
                                      unsigned rate = kToneSampleRate);
