// The program's three sound signals, built from one tone primitive.
#pragma once

#include <cstdint>
#include <vector>

#include "common/program_host.h"
#include "platform/speaker.h"

// Rising steps 1000..6000 Hz of 40 ms, then 500 Hz for 30 ms: 7 tones, 270 ms.
std::vector<TTone> SignalStartTones();
// 5000 Hz down by 50 Hz to 550 Hz, 5 ms each: 90 tones, 450 ms.
std::vector<TTone> SignalReadyTones();
// Three sweeps 100..3970 Hz by 30 Hz, of 1, 2 and 3 ms tones: 390 tones, 780 ms.
std::vector<TTone> SignalAttentionTones();
std::vector<TTone> SignalTones(TSignal signal);

// Each plays on speaker to its end before it returns (nullptr: nowhere, no
// time).
void Tone(std::uint16_t durationMs, std::uint16_t frequencyHz, TSpeaker* speaker);
void SignalStart(TSpeaker* speaker);
void SignalReady(TSpeaker* speaker);
void SignalAttention(TSpeaker* speaker);
void PlaySignal(TSignal signal, TSpeaker* speaker);
