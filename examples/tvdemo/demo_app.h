// The demo program: a menu, a status line with hints, two movable windows,
// a 10,000-line list, a form dialog and the four kinds of message box.
#pragma once

#include <memory>
#include <string>

#include "tv/controls/status_line.h"
#include "tv/core/program.h"

class TDemoStatusLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    std::string Hint(THelpCtx helpCtx) override;
};

class TDemoApp : public TApplication {
public:
    explicit TDemoApp(TTerminal& terminal);

    std::unique_ptr<TView> InitMenuBar(TRect r) override;
    std::unique_ptr<TStatusLineBase> InitStatusLine(TRect r) override;
    void HandleEvent(TEvent& event) override;

private:
    void OpenTextWindow();
    void OpenListWindow();
    void RunForm();
    short NextNumber();
};
