// The program's status line during a search: a progress step as the search
// reports it (the hint rebuilt and drawn, sent at most once a frame) against
// an Update that finds nothing changed; and
// the cost of rendering a signal's samples against the signal's own length.
#include <benchmark/benchmark.h>

#include "app/gear_app.h"
#include "app/program_hosts.h"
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
    TGearHost& host = s.App.ProgramHost();
    std::int32_t found = 0;
    for (auto _ : state) {
        ++found;
        host.SearchProgressed({TSearchStage::Step, std::int16_t(found % 100), found});
    }
    host.SearchProgressed({TSearchStage::Done, 0, found});
}
BENCHMARK(BM_GearProgressStep);

void BM_GearStatusUnchanged(benchmark::State& state) {
    TStatusScene s;
    s.App.State.StatusPhase = spProgress;
    StatusLine->Update();
    for (auto _ : state) StatusLine->Update();
    s.App.State.StatusPhase = spIdle;
}
BENCHMARK(BM_GearStatusUnchanged);

// Rendering the longest signal, to be set against its 780 ms of sound.
void BM_RenderAttentionSignal(benchmark::State& state) {
    const std::vector<TTone> tones = SignalAttentionTones();
    for (auto _ : state) benchmark::DoNotOptimize(RenderTones(tones));
}
BENCHMARK(BM_RenderAttentionSignal);

}  // namespace
