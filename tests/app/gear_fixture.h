// The whole program on a headless 80 x 25 screen in a scratch directory,
// with a recording speaker, and a look at the message box on top.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/gear_app.h"
#include "app/machine_names.h"
#include "common/gear_table.h"
#include "common/program_state.h"
#include "common/search_progress.h"
#include "common/status_phase.h"
#include "common/work_files.h"
#include "platform/cp866.h"
#include "platform/headless_terminal.h"
#include "platform/speaker.h"
#include "tests/support/scratch_dir.h"
#include "tv/controls/static_text.h"
#include "tv/core/dialog.h"

namespace apptest {

// Texts joined in order. (A literal on the left of + makes g++ 12 warn
// falsely of overlapping copies in optimised builds.)
inline std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (std::string_view part : parts) s += part;
    return s;
}

// The dictionary's two messages for a machine title, as the boxes show them.
inline std::string DictCreate(std::string_view title) {
    return Cat({"\x03", "Создаю словарь имеющихся шестеренок для станка : "_cp, title});
}
inline std::string DictOpen(std::string_view title) {
    return Cat({"\x03", "Откpываю словарь имеющихся шестеренок для станка : "_cp, title});
}

inline std::string TemplateDictionary() { return ReadBytes(HOBGEARS_SOURCE_DIR "/data/davuz.dat"); }

// A message box as the user sees it: its title and its whole text.
struct TBoxSeen {
    std::string Title;
    std::string Text;
    bool operator==(const TBoxSeen&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TBoxSeen& b) {
    return os << "[" << cp866::ToUtf8(b.Title) << "] " << cp866::ToUtf8(b.Text);
}

// The modal dialog on top, if it is a message box.
inline TBoxSeen TopBox() {
    auto* d = dynamic_cast<TDialog*>(TView::TopView());
    if (!d) return {"<no dialog>", ""};
    for (const auto& v : d->Views())
        if (auto* t = dynamic_cast<TStaticText*>(v.get())) return {d->Title, t->Text};
    return {d->Title, "<no text>"};
}

inline TBoxSeen Info(std::string_view text) { return {"Information", std::string(text)}; }

// A speaker that notes what the terminal shows whenever a signal plays.
struct TScreenSpy final : TSpeaker {
    const THeadlessTerminal& Term;
    std::vector<std::vector<std::string>> Screens;
    explicit TScreenSpy(const THeadlessTerminal& t) : Term(t) {}
    void Play(std::span<const TTone>) override { Screens.push_back(Term.Rows()); }
    std::string_view Name() const override { return "spy"; }
};

struct TGearFixture {
    TScratchDir Dir;
    THeadlessTerminal Term{80, 25};
    TRecordingSpeaker Speaker;
    std::unique_ptr<TGearApp> App;
    std::vector<TBoxSeen> Boxes;  // every box that Close saw

    explicit TGearFixture(bool withTemplate = true) {
        if (withTemplate) WriteBytes("davuz.dat", TemplateDictionary());
        App = std::make_unique<TGearApp>(Term, Speaker);
    }

    // Notes the box on top, then answers it with key.
    TGearFixture& Close(TKeyCode key = kbEnter) {
        Term.Then([this] { Boxes.push_back(TopBox()); }).Key(key);
        return *this;
    }
    // The two about boxes.
    TGearFixture& CloseAbout() { return Close().Close(); }

    // The loop alone, without the start-up.
    bool RunOnly() {
        try {
            App->Run();
            return false;
        } catch (const THeadlessTerminal::ScriptEnd&) {
            return true;
        }
    }

    // Start-up, then the loop, until the script runs out (true) or the
    // program quits (false).
    bool Run(const std::vector<std::string>& args) {
        try {
            App->Start(args);
            App->Run();
            return false;
        } catch (const THeadlessTerminal::ScriptEnd&) {
            return true;
        }
    }
};

}  // namespace apptest
