// TCheckBoxes: a column of on/off items, " [X] text", one bit of Value each
// (item 0 is bit 0). Up and Down move between the items, Space toggles the
// focused one; a click, Alt+its hot letter (or the plain letter where plain
// letters count) toggles an item and focuses it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/core/view.h"

class TCheckBoxes : public TView {
public:
    TCheckBoxes(const TRect& bounds, std::vector<std::string> items);

    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;

    bool Mark(int item) const { return (Value >> item) & 1u; }
    void Press(int item);

    std::vector<std::string> Items;  // with ~ marks around the hot letter
    std::uint16_t Value = 0;
    int Sel = 0;

private:
    void MoveSel(int item);
};
