// The program's three sound signals, built from one tone primitive.
#pragma once

#include <cstdint>
#include <vector>

#include "calc/search_host.h"
#include "platform/speaker.h"

// Where the signals sound; the application sets it (nullptr: nowhere, no time).
extern TSpeaker* Speaker;

// Rising steps 1000..6000 Hz of 40 ms, then 500 Hz for 30 ms: 7 tones, 270 ms.
std::vector<TTone> SignalStartTones();
// 5000 Hz down by 50 Hz to 550 Hz, 5 ms each: 90 tones, 450 ms.
std::vector<TTone> SignalReadyTones();
// Three sweeps 100..3970 Hz by 30 Hz, of 1, 2 and 3 ms tones: 390 tones, 780 ms.
std::vector<TTone> SignalAttentionTones();
std::vector<TTone> SignalTones(TSignal signal);

// Each plays to its end before it returns.
void Tone(std::uint16_t durationMs, std::uint16_t frequencyHz, TSpeaker* speaker = Speaker);
void SignalStart(TSpeaker* speaker = Speaker);
void SignalReady(TSpeaker* speaker = Speaker);
void SignalAttention(TSpeaker* speaker = Speaker);
void PlaySignal(TSignal signal, TSpeaker* speaker = Speaker);
