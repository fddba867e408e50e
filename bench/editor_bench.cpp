// The editor on a 1 MB file beside a 1 KB one, headless, in one run: opening
// (reading, the window, the first picture) and one turn of the event loop
// per key, redraw and flush included, for the keys that scroll and edit;
// and a replace-all without the prompt over every line.
// The target is under 5 ms a key for 1 MB.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/loop_turn.h"
#include "platform/headless_terminal.h"
#include "tv/core/program.h"
#include "tv/editor/edit_window.h"
#include "tv/editor/editor_dialog_hook.h"

namespace {

constexpr TKeyCode Ctrl(char letter) { return TKeyCode((ScanCodeOf(letter) << 8) | (letter - 'A' + 1)); }

// The sample files' own folder, removed when the benchmarks end.
struct TSampleDir {
    std::filesystem::path Path;
    TSampleDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hobgears-editor-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) Path = pattern;
    }
    ~TSampleDir() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
};

// A text of about `bytes` bytes in lines like a dictionary's, with CR LF.
const std::string& SampleFile(long bytes) {
    static const TSampleDir dir;
    static std::string names[2];
    std::string& name = names[bytes > 100000];
    if (!name.empty()) return name;
    name = (dir.Path / ("sample-" + std::to_string(bytes) + ".dat")).string();
    std::string text;
    char line[80];
    for (int i = 0; long(text.size()) < bytes; ++i) {
        std::snprintf(line, sizeof line, "%3d %2d   gear %6d of the change set, module %d\r\n", 17 + i % 380, 1 + i % 9,
                      i, 1 + i % 12);
        text += line;
    }
    std::ofstream(name, std::ios::binary).write(text.data(), std::streamsize(text.size()));
    return name;
}

struct TEditorProgram {
    THeadlessTerminal Term{80, 25};
    std::unique_ptr<TApplication> App;
    TEditWindow* Window = nullptr;

    explicit TEditorProgram(const std::string& file) {
        App = std::make_unique<TApplication>(Term);
        App->InitViews();
        Window = App->InsertWindow(std::make_unique<TEditWindow>(Desktop->GetExtent(), file, 1));
        App->Idle();
        App->FlushNow();
    }
    ~TEditorProgram() { Clipboard = nullptr; }

    void Turn(const TEvent& e) { LoopTurn(*App, e); }
    void Key(TKeyCode key, std::uint16_t shift = 0) { Turn(TEvent::Key(key, shift)); }
    TEditor& Editor() { return *Window->Editor; }
};

void BM_EditorOpen(benchmark::State& state) {
    const std::string& file = SampleFile(state.range(0));
    for (auto _ : state) {
        TEditorProgram p(file);
        benchmark::DoNotOptimize(p.Term.Grid().Cells.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_EditorOpen)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// One key (or pair of keys that undo each other) per iteration, as named.
enum TKeyRun {
    krDown,           // Down to the end, then Ctrl+PgUp
    krPageDown,       // PgDn to the end, then PgUp back
    krTextEnds,       // Ctrl+PgDn and Ctrl+PgUp by turns
    krTypeInMiddle,   // a letter and Backspace by turns, mid-text
    krEnterInMiddle,  // Enter and Backspace by turns, mid-text
    krDeleteLine,     // Ctrl+Y and Ctrl+U by turns, mid-text
    krSelectDown,     // Shift+Down, from the middle on
    krWordRight,      // Ctrl+Right
    krWheel,          // the wheel down, then up
    krPasteLine,      // Shift+Ins of a copied line and Ctrl+U by turns
};

void BM_EditorKey(benchmark::State& state) {
    const std::string& file = SampleFile(state.range(0));
    const auto run = TKeyRun(state.range(1));
    TEditorProgram p(file);
    TEditor& ed = p.Editor();
    const std::size_t last = ed.GetBuffer().LineEnds();
    // Mid-text for the edits.
    for (int i = 0; i < 3; ++i) p.Key(kbPgDn);
    if (run != krDown && run != krPageDown && run != krTextEnds && run != krWheel) {
        ed.SetCurPtr(ed.GetBuffer().Length() / 2, false);
        p.Key(kbHome);
    }
    auto clip = std::make_unique<TEditWindow>(Desktop->GetExtent(), "", wnNoNumber);
    clip->Hide();
    Clipboard = Desktop->Insert(std::move(clip))->Editor;
    if (run == krPasteLine) {
        p.Key(kbDown, kbShift);
        p.Key(kbCtrlIns);
        p.Key(kbHome);
    }
    bool flip = false;
    int wheel = 0;
    for (auto _ : state) {
        flip = !flip;
        switch (run) {
            case krDown: p.Key(std::size_t(ed.CurPos.y) >= last ? kbCtrlPgUp : kbDown); break;
            case krPageDown:
                if (std::size_t(ed.CurPos.y) >= last) flip = false;
                if (ed.CurPos.y == 0) flip = true;
                p.Key(std::size_t(ed.CurPos.y) >= last || (!flip && ed.CurPos.y > 0) ? kbPgUp : kbPgDn);
                break;
            case krTextEnds: p.Key(flip ? kbCtrlPgDn : kbCtrlPgUp); break;
            case krTypeInMiddle: p.Key(flip ? TKeyCode('x') : kbBack); break;
            case krEnterInMiddle: p.Key(flip ? kbEnter : kbBack); break;
            case krDeleteLine: p.Key(flip ? Ctrl('Y') : Ctrl('U')); break;
            case krSelectDown:
                if (std::size_t(ed.CurPos.y) >= last) ed.SetCurPtr(0, false);
                p.Key(kbDown, kbShift);
                break;
            case krWordRight:
                if (ed.CurPtr >= ed.GetBuffer().Length()) ed.SetCurPtr(0, false);
                p.Key(kbCtrlRight);
                break;
            case krWheel: {
                TEvent e;
                e.what = evMouseWheel;
                e.mouse.where = {40, 12};
                if (ed.Delta.y == 0) wheel = 1;
                if (std::size_t(ed.Delta.y + 25) >= last) wheel = -1;
                e.mouse.wheel = wheel;
                p.Turn(e);
                break;
            }
            case krPasteLine: p.Key(flip ? kbShiftIns : Ctrl('U')); break;
        }
        benchmark::DoNotOptimize(p.Term.Grid().Cells.data());
    }
    static const char* const kNames[] = {
        "Down",       "PgDn/PgUp",  "Ctrl+PgDn/PgUp", "letter/Backspace", "Enter/Backspace", "Ctrl+Y/Ctrl+U",
        "Shift+Down", "Ctrl+Right", "wheel",          "Shift+Ins/Ctrl+U"};
    state.SetLabel(kNames[run]);
    state.counters["lines"] = double(last + 1);
}

void KeyArgs(benchmark::internal::Benchmark* b) {
    for (int run = krDown; run <= krPasteLine; ++run)
        for (long size : {1L << 10, 1L << 20}) b->Args({size, run});
    b->ArgNames({"bytes", "key"});
}
BENCHMARK(BM_EditorKey)->Apply(KeyArgs)->Unit(benchmark::kMicrosecond);

// Replace all without the prompt: every line of the file has one match.
TCommand ReplaceAllAnswers(int dialog, TEditorDialogInfo& info) {
    if (dialog != edReplace) return cmCancel;
    info.Find = "gear";
    info.Replace = "Gear";
    info.Options = efReplaceAll;
    return cmOK;
}

void BM_EditorReplaceAll(benchmark::State& state) {
    const std::string& file = SampleFile(state.range(0));
    EditorDialog = ReplaceAllAnswers;
    for (auto _ : state) {
        state.PauseTiming();
        TEditorProgram p(file);
        state.ResumeTiming();
        p.Turn(TEvent::Command(cmReplace));
        benchmark::DoNotOptimize(p.Term.Grid().Cells.data());
    }
    EditorDialog = DefEditorDialog;
}
BENCHMARK(BM_EditorReplaceAll)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
