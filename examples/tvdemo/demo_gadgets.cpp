/*
 * Opens the framework's ready-made tools from one menu. RunGadget maps a command to a modal file
 * dialog, whose choice is only shown in a message, or to a calculator or calendar window that
 * stays on the desktop beside the others. GadgetHint gives the status line its texts for both the
 * menu items and the opened views.
 */
#include "examples/tvdemo/demo_gadgets.h"

#include <memory>

#include "platform/cp866.h"
#include "platform/date.h"
#include "tv/controls/message_box.h"
#include "tv/core/program.h"
#include "tv/file_dialog/file_dialog.h"
#include "tv/gadgets/calculator.h"
#include "tv/gadgets/calendar.h"

namespace {
// Each new window a little lower and to the right of the last of its kind,
// from the middle of the desktop, so that none hides another.
template <class T>
void Cascade(T& w) {
    // Counts the windows of type T already on the desktop; w itself is not among them yet, so the
    // first one lands in the middle.
    int count = 0;
    Desktop->ForEach([&](TView* v) { count += dynamic_cast<T*>(v) != nullptr; });
    const TPoint d = Desktop->Size;
    // For a 20 by 10 window on an 80 by 23 desktop the first goes to (30, 6) and the third, with
    // step 2, to (34, 8). A count of six starts again from the middle. The max calls keep a window
    // larger than the desktop at its left or top edge.
    const int step = count % 6;
    w.MoveTo(std::max(0, (d.x - w.Size.x) / 2 + 2 * step), std::max(0, (d.y - w.Size.y) / 2 + step));
}

void ChooseFile() {
    auto d = Application->ValidView(std::make_unique<TFileDialog>("*", "Open a File", "~N~ame", fdOpenButton, 1));
    if (!d) return;
    d->HelpCtx = hcFileDialog;
    if (Desktop->ExecView(d.get()) == cmCancel) return;
    std::string name;
    d->GetFileName(name);
    MessageBox(std::string("\x03Выбран файл\r\x03"_cp) + name, mfInformation | mfOKButton);
}

// Builds a T from args and inserts it. Cascade has to run before the insertion, which gives w away
// and would add it to the count.
template <class T, class... Args>
void OpenGadget(THelpCtx helpCtx, Args&&... args) {
    auto w = Application->ValidView(std::make_unique<T>(std::forward<Args>(args)...));
    if (!w) return;
    w->HelpCtx = helpCtx;
    Cascade(*w);
    Application->InsertWindow(std::move(w));
}
}  // namespace

TMenuItem GadgetsMenu() {
    return NewSubMenu("~И~нструменты"_cp, hcGadgetsMenu,
                      NewMenu(NewItem("~О~ткрыть файл..."_cp, "F7", kbF7, cmFileDialog, hcFileDialogItem),
                              NewItem("~К~алькулятор"_cp, "", kbNoKey, cmCalculator, hcCalculatorItem),
                              NewItem("К~а~лендарь"_cp, "", kbNoKey, cmCalendar, hcCalendarItem)));
}

// True tells the caller to clear the event, even when the dialog was cancelled or the window could
// not be made.
bool RunGadget(TCommand command) {
    switch (command) {
        case cmFileDialog: ChooseFile(); return true;
        case cmCalculator: OpenGadget<TCalculator>(hcCalculator); return true;
        // The date is read at each opening, so a calendar opened after midnight gets the new day.
        case cmCalendar: OpenGadget<TCalendar>(hcCalendar, SystemToday()); return true;
        default: return false;
    }
}

std::string GadgetHint(THelpCtx h) {
    switch (h) {
        case hcGadgetsMenu: return std::string("Файлы, калькулятор и календарь"_cp);
        case hcFileDialogItem: return std::string("Выбрать файл в диалоге"_cp);
        case hcFileDialog: return std::string("Маска и Enter - фильтр, каталог и Enter - войти в него"_cp);
        case hcCalculatorItem:
        case hcCalculator: return std::string("Калькулятор: цифры, + - * / % = , Esc - сброс"_cp);
        case hcCalendarItem:
        case hcCalendar: return std::string("Календарь: + и - или стрелки - другой месяц"_cp);
        default: return {};
    }
}
