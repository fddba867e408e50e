// The program's status line during a search: a progress step (a switch of
// the help context, so the keys are picked again, the hint rebuilt and the
// line sent out at once) against an Update that finds nothing changed; and
// the cost of rendering a signal's samples against the signal's own length.
#include <benchmark/benchmark.h>

#include "app/gear_app.h"
#include "app/signals.h"
#include "common/search_progress.h"
#include "common/status_phase.h"
#include "platform/headless_terminal.h"
#include "platform/tone_samples.h"

namespace {

struct TStatusScene {
    THeadlessTerminal Term{80, 25};
    TRecordingSpeaker Speaker;
    TGearApp App{Term, Speaker};
};

void BM_GearProgressStep(benchmark::State& state) {
    TStatusScene s;
    for (auto _ : state) {
        ++SearchProgress.Found;
        SearchProgress.Percent = std::int16_t(SearchProgress.Found % 100);
        StatusPhase = StatusPhase == spProgressA ? spProgressB : spProgressA;
        StatusLine->Update();
    }
    StatusPhase = spIdle;
}
BENCHMARK(BM_GearProgressStep);

void BM_GearStatusUnchanged(benchmark::State& state) {
    TStatusScene s;
    StatusPhase = spProgressA;
    StatusLine->Update();
    for (auto _ : state) StatusLine->Update();
    StatusPhase = spIdle;
}
BENCHMARK(BM_GearStatusUnchanged);

// Rendering the longest signal, to be set against its 780 ms of sound.
void BM_RenderAttentionSignal(benchmark::State& state) {
    const std::vector<TTone> tones = SignalAttentionTones();
    for (auto _ : state) benchmark::DoNotOptimize(RenderTones(tones));
}
BENCHMARK(BM_RenderAttentionSignal);

}  // namespace
