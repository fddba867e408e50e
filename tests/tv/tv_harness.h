// Headless test helpers: a program on a THeadlessTerminal and a way to run
// it until its script ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/headless_terminal.h"
#include "tv/core/program.h"

namespace tvtest {

// Runs the program's loop until it ends or its script runs out; true when
// the script ran out.
inline bool RunScript(TProgram& app) {
    try {
        app.Run();
        return false;
    } catch (const THeadlessTerminal::ScriptEnd&) {
        return true;
    }
}

// Runs a modal view in the desktop until the script runs out (or it ends);
// the command it ended with, or 0.
inline TCommand ExecScript(TView* p) {
    try {
        return Desktop->ExecView(p);
    } catch (const THeadlessTerminal::ScriptEnd&) {
        return 0;
    }
}

inline std::string Utf8(std::string_view cp) { return cp866::GlyphsToUtf8(cp); }

// n screen columns of a row from column x (rows are UTF-8).
inline std::string Cols(const std::string& row, int x, int n) {
    std::size_t p = 0;
    const auto skip = [&](int count) {
        for (int i = 0; i < count && p < row.size(); ++i) {
            ++p;
            while (p < row.size() && (static_cast<unsigned char>(row[p]) & 0xC0) == 0x80) ++p;
        }
    };
    skip(x);
    const std::size_t start = p;
    skip(n);
    return row.substr(start, p - start);
}

// A program with a desktop over a w x h headless screen.
struct TFixture {
    THeadlessTerminal Term;
    std::unique_ptr<TApplication> App;

    TFixture(int w, int h) : Term(w, h) {
        App = std::make_unique<TApplication>(Term);
        App->InitViews();
    }
};

}  // namespace tvtest
