/*
 * Builds the demo's windows and its form but shows none of them: the caller inserts or executes
 * what it gets. Each function hands its controls to the window, which owns them, and keeps plain
 * pointers just to finish setting them up.
 */
#include "examples/tvdemo/demo_windows.h"

#include <cstdio>

#include "examples/tvdemo/demo_commands.h"
#include "platform/cp866.h"
#include "tv/controls/button.h"
#include "tv/controls/collection.h"
#include "tv/controls/label.h"
#include "tv/controls/list_box.h"
#include "tv/controls/scroll_bar.h"
#include "tv/controls/static_text.h"

std::unique_ptr<TWindow> MakeTextWindow(const TRect& bounds, short number, const std::string& text) {
    auto w = std::make_unique<TWindow>(bounds, std::string("Окно "_cp) + std::to_string(number), number);
    w->HelpCtx = hcTextWindow;
    TRect r = w->GetExtent();
    // Inside the frame, with a blank column at each side: a 40 by 10 window leaves 36 by 8 for
    // text.
    r.Grow(-2, -1);
    auto* t = w->Insert(std::make_unique<TStaticText>(r, text));
    // The right and bottom edges follow the window's, so the text is laid out anew when it is
    // resized.
    t->GrowMode = gfGrowHiX | gfGrowHiY;
    return w;
}

std::unique_ptr<TWindow> MakeListWindow(const TRect& bounds, short number, int lines) {
    auto w = std::make_unique<TWindow>(bounds, "Список"_cp, number);
    w->HelpCtx = hcListWindow;
    w->Palette = wpCyanWindow;
    // Made before the list box, which takes it as its scroll bar.
    TScrollBar* bar = StandardScrollBar(*w, sbVertical | sbHandleKeyboard);
    TRect r = w->GetExtent();
    r.Grow(-1, -1);
    auto* list = w->Insert(std::make_unique<TListBox>(r, 1, bar));
    list->GrowMode = gfGrowHiX | gfGrowHiY;
    auto items = std::make_unique<TCollection<std::string>>(std::size_t(lines));
    char buf[64];
    for (int i = 1; i <= lines; ++i) {
        std::snprintf(buf, sizeof buf, "%05d  ", i);
        std::string line = buf;
        line += "Шестерня "_cp;
        line += std::to_string(20 + i % 80);
        line += " зуб."_cp;
        items->Insert(std::make_unique<std::string>(std::move(line)));
    }
    // Handed over once filled, so the list sees all its lines at once.
    list->NewList(std::move(items));
    return w;
}

// Fills fields with pointers into the returned dialog, which must outlive their use.
std::unique_ptr<TDialog> MakeFormDialog(TFormFields& fields) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 46, 13), "Анкета"_cp);
    d->Options |= ofCentered;
    d->HelpCtx = hcForm;
    struct Row {
        std::string_view Label;
        int MaxLen;
        TInputLine** Field;
    };
    const Row rows[] = {
        {"~И~мя"_cp, 30, &fields.Name},
        {"~М~одуль"_cp, 10, &fields.Module},
        {"Число ~з~убьев"_cp, 5, &fields.Teeth},
    };
    int y = 2;
    for (const Row& row : rows) {
        // The input line comes first because its label needs the pointer to it. The rows fall at y
        // = 2, 4 and 6, above the buttons at 9.
        auto* line = d->Insert(std::make_unique<TInputLine>(TRect(17, y, 42, y + 1), row.MaxLen));
        d->Insert(std::make_unique<TLabel>(TRect(2, y, 16, y + 1), row.Label, line));
        *row.Field = line;
        y += 2;
    }
    d->Insert(std::make_unique<TButton>(TRect(9, 9, 21, 11), "O~K~", cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(24, 9, 36, 11), "~О~тмена"_cp, cmCancel, bfNormal));
    // Puts the focus on the first field rather than on a button.
    d->SelectNext(false);
    return d;
}
