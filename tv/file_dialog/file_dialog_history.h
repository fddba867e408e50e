// Name histories: the names chosen earlier under a history id, newest
// first, for as long as the program runs; and THistory, the ↓ beside an
// input line that lists them (a click on it, or Down in the line) and puts
// the chosen one into the line. The file dialog adds the full path of each
// file chosen in it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/core/window.h"

class TInputLine;
class TListBox;

// Keeps at most this many names per id; an old name comes to the front again.
inline constexpr std::size_t kHistoryLength = 20;
void HistoryAdd(std::uint8_t id, std::string_view name);
std::vector<std::string> HistoryList(std::uint8_t id);
void HistoryClear();

class THistory : public TView {
public:
    THistory(const TRect& bounds, TInputLine* link, std::uint8_t historyId);
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;

    TInputLine* Link;
    std::uint8_t HistoryId;

private:
    void Open();
};

// The list that THistory opens, run modally in the dialog.
class THistoryWindow : public TWindow {
public:
    THistoryWindow(const TRect& bounds, std::vector<std::string> names);
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;
    std::string Selection() const;

    TListBox* List = nullptr;
};
