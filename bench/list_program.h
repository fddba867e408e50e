// A program with one window over a list box of result-like lines, on any
// terminal: what the benchmarks of list moves drive one loop turn at a time.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "bench/loop_turn.h"
#include "tv/controls/list_box.h"
#include "tv/controls/scroll_bar.h"
#include "tv/core/program.h"
#include "tv/core/window.h"

struct TListProgram {
    std::unique_ptr<TApplication> App;
    TListBox* Box = nullptr;

    TListProgram(TTerminal& terminal, int lines) {
        App = std::make_unique<TApplication>(terminal);
        App->InitViews();
        TWindow* w = Desktop->Insert(std::make_unique<TWindow>(Desktop->GetExtent(), "Lines", 1));
        TScrollBar* bar = StandardScrollBar(*w, sbVertical);
        TRect r = w->GetExtent();
        r.Grow(-1, -1);
        Box = w->Insert(std::make_unique<TListBox>(r, 1, bar));
        auto list = std::make_unique<TStringCollection>(lines, 1);
        char line[96];
        for (int i = 0; i < lines; ++i) {
            std::snprintf(line, sizeof line, "%6d  %3d %3d %3d %3d   %10.8f   %-30s", i, 17 + i % 80, 23 + i % 60,
                          31 + i % 70, 47 + i % 50, 0.25 + i / 100000.0, "gear train");
            list->Insert(std::make_unique<std::string>(line));
        }
        Box->NewList(std::move(list));
        App->FlushNow();
    }

    void Turn(TKeyCode key) { LoopTurn(*App, TEvent::Key(key)); }
};
