/*
 * Builds each signal as a list of tones and hands the whole list to the speaker in one call; with
 * a null speaker no list is built.
 */
#include "app/signals.h"

std::vector<TTone> SignalStartTones() {
    std::vector<TTone> t;
    // The product is an int, so brace initialization needs the cast; 6000 at most fits 16 bits.
    for (std::uint16_t k = 1; k <= 6; ++k) t.push_back({40, std::uint16_t(k * 1000)});
    t.push_back({30, 500});
    return t;
}

std::vector<TTone> SignalReadyTones() {
    std::vector<TTone> t;
    for (std::uint16_t hz = 5000; hz > 500; hz -= 50) t.push_back({5, hz});
    return t;
}

std::vector<TTone> SignalAttentionTones() {
    std::vector<TTone> t;
    // k is also the tone length, so the sweeps last 130, 260 and 390 ms.
    for (std::uint16_t k = 1; k <= 3; ++k)
        for (std::uint16_t hz = 100; hz < 4000; hz += 30) t.push_back({k, hz});
    return t;
}

std::vector<TTone> SignalTones(TSignal signal) {
    switch (signal) {
        case TSignal::SignalStart: return SignalStartTones();
        case TSignal::SignalReady: return SignalReadyTones();
        case TSignal::SignalAttention: return SignalAttentionTones();
    }
    // A value outside the enumerators gives an empty list.
    return {};
}

void Tone(std::uint16_t durationMs, std::uint16_t frequencyHz, TSpeaker* speaker) {
    const TTone t{durationMs, frequencyHz};
    // The span points at the local t, so it is valid only during this call.
    if (speaker) speaker->Play(std::span(&t, 1));
}

void PlaySignal(TSignal signal, TSpeaker* speaker) {
    if (speaker) speaker->Play(SignalTones(signal));
}

void SignalStart(TSpeaker* speaker) { PlaySignal(TSignal::SignalStart, speaker); }
void SignalReady(TSpeaker* speaker) { PlaySignal(TSignal::SignalReady, speaker); }
void SignalAttention(TSpeaker* speaker) { PlaySignal(TSignal::SignalAttention, speaker); }
