/*
 * Runs the demo's main loop of commands. The constructor builds the screen and opens two windows,
 * and from then on the menu bar and the status line turn keys and clicks into commands.
 * HandleEvent lets the framework act first, then offers what is left to the gadgets, to the editor
 * and last to its own switch, which opens windows or runs dialogs. The status line asks Hint for a
 * text by help context, in the same order of fallback.
 */
#include "examples/tvdemo/demo_app.h"

#include "examples/tvdemo/demo_commands.h"
#include "examples/tvdemo/demo_editor.h"
#include "examples/tvdemo/demo_gadgets.h"
#include "examples/tvdemo/demo_windows.h"
#include "platform/cp866.h"
#include "tv/controls/menu_bar.h"
#include "tv/controls/message_box.h"

namespace {
// \x03 centres a line and \r ends it. The second \x03 has a literal of its own because a hex
// escape takes every hex digit after it: joined to "F6" it would be read as the single escape
// \x03F6.
const std::string kWindowText = std::string(
    "\x03Окно можно двигать мышью за заголовок, менять его размер за правый нижний угол, "
    "а с клавиатуры - после Ctrl+F5 стрелками (с Shift - размер).\r"
    "\x03"
    "F6, Shift+F6 - другое окно, F5 - весь экран, Alt+F3 - закрыть, Alt+цифра - окно по номеру."_cp);
}  // namespace

// The text for help context h. Contexts of this program are answered here; the gadgets and the
// editor keep their own texts.
std::string TDemoStatusLine::Hint(THelpCtx h) {
    switch (h) {
        case hcDragging:
            return std::string("Стрелки - двигать, Shift+стрелки - размер, Enter - готово, Esc - назад"_cp);
        case hcFileMenu: return std::string("Окна, список и выход"_cp);
        case hcTextWindowItem: return std::string("Ещё одно окно с текстом"_cp);
        case hcListWindowItem: return std::string("Список на 10 000 строк"_cp);
        case hcAboutItem: return std::string("Что это за программа"_cp);
        case hcExitItem: return std::string("Выйти из программы"_cp);
        case hcDialogMenu:
        case hcFormItem: return std::string("Метки, поля ввода и кнопки"_cp);
        case hcMessagesMenu: return std::string("Сообщения всех четырёх видов"_cp);
        case hcWindowsMenu: return std::string("Работа с окнами"_cp);
        case hcNextItem: return std::string("Перейти к следующему окну"_cp);
        case hcPrevItem: return std::string("Перейти к предыдущему окну"_cp);
        case hcZoomItem: return std::string("Окно во весь экран и обратно"_cp);
        case hcMoveItem: return std::string("Стрелки: место, Shift: размер"_cp);
        case hcCloseItem: return std::string("Закрыть окно"_cp);
        case hcTextWindow: return std::string("Окно с текстом"_cp);
        case hcListWindow: return std::string("PgDn/PgUp, Ctrl+PgDn/PgUp"_cp);
        case hcForm: return std::string("Tab - следующее поле, Enter - готово"_cp);
        // GadgetHint returns an empty text for contexts it doesn't know, and only then is
        // EditorHint asked. A context known to neither gives an empty hint.
        default: {
            std::string hint = GadgetHint(h);
            return hint.empty() ? EditorHint(h) : hint;
        }
    }
}

// The order matters: InitDemoEditor sizes its clipboard window by the desktop, so InitViews has to
// come before it.
TDemoApp::TDemoApp(TTerminal& terminal) : TApplication(terminal) {
    // Called from this constructor's body, so that virtual calls made on the way reach this
    // class's overrides; during the base constructor they would stop at TApplication's.
    InitViews();
    InitDemoEditor();
    if (!Desktop) return;
    const TRect d = Desktop->GetExtent();
    InsertWindow(MakeTextWindow(TRect(1, 1, 41, 11), 1, kWindowText));
    // Placed from the bottom right corner: on a desktop of 80 by 23 this is (34, 11) to (78, 22),
    // so 44 columns by 11 rows. The max calls keep the corners from going negative on a small
    // screen: 40 columns wide, it runs from 0 to 38.
    InsertWindow(MakeTextWindow(
        TRect(std::max(0, d.b.x - 46), std::max(0, d.b.y - 12), std::max(0, d.b.x - 2), std::max(0, d.b.y - 1)), 2,
        kWindowText));
}

// Takes the top row of r. Each item carries its shortcut's text, the key that really triggers it,
// its command and, for some, a help context for Hint. The gadgets and the editor add menus of
// their own at the end.
std::unique_ptr<TView> TDemoApp::InitMenuBar(TRect r) {
    r.b.y = r.a.y + 1;
    return std::make_unique<TMenuBar>(
        r, NewMenu(NewSubMenu("~Ф~айл"_cp, hcFileMenu,
                              NewMenu(NewItem("~О~кно с текстом"_cp, "F3", kbF3, cmTextWindow, hcTextWindowItem),
                                      NewItem("~С~писок"_cp, "F4", kbF4, cmListWindow, hcListWindowItem), NewLine(),
                                      NewItem("О ~п~рограмме"_cp, "", kbNoKey, cmAbout, hcAboutItem),
                                      NewItem("~В~ыход"_cp, "Alt+X", kbAltX, cmQuit, hcExitItem))),
                   NewSubMenu("~Д~иалог"_cp, hcDialogMenu, NewMenu(NewItem("~А~нкета..."_cp, "F2", kbF2, cmForm))),
                   NewSubMenu("~С~ообщения"_cp, hcMessagesMenu,
                              NewMenu(NewItem("~П~редупреждение"_cp, "", kbNoKey, cmShowWarning),
                                      NewItem("~О~шибка"_cp, "", kbNoKey, cmShowError),
                                      NewItem("~И~нформация"_cp, "", kbNoKey, cmShowInformation),
                                      NewItem("~В~опрос"_cp, "", kbNoKey, cmShowConfirmation))),
                   NewSubMenu("~О~кна"_cp, hcWindowsMenu,
                              NewMenu(NewItem("~С~ледующее"_cp, "F6", kbF6, cmNext, hcNextItem),
                                      NewItem("~П~редыдущее"_cp, "Shift+F6", kbShiftF6, cmPrev, hcPrevItem),
                                      NewItem("~Р~азвернуть"_cp, "F5", kbF5, cmZoom, hcZoomItem),
                                      NewItem("~Д~вигать"_cp, "Ctrl+F5", kbCtrlF5, cmResize, hcMoveItem),
                                      NewItem("~З~акрыть"_cp, "Alt+F3", kbAltF3, cmClose, hcCloseItem))),
                   GadgetsMenu(), EditorMenu()));
}

// Takes the bottom row of r. The first definition whose range holds the current help context is
// used, so the narrow ones for dragging and the form must stand before the one for 0 to 0xFFFF.
// Keys with an empty text are not drawn but still give their commands.
std::unique_ptr<TStatusLineBase> TDemoApp::InitStatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    return std::make_unique<TDemoStatusLine>(
        r, std::vector<TStatusDef>{
               // Moving a window: the keys are the window's.
               NewStatusDef(hcDragging, hcDragging, NewStatusKey("", kbF10, cmMenu)),
               NewStatusDef(hcForm, hcForm, NewStatusKey("~Esc~ Отмена"_cp, kbEsc, cmCancel)),
               NewStatusDef(0, 0xFFFF, NewStatusKey("~Alt+X~ Выход"_cp, kbAltX, cmQuit),
                            NewStatusKey("~F10~ Меню"_cp, kbF10, cmMenu), NewStatusKey("~F6~ Окно"_cp, kbF6, cmNext),
                            NewStatusKey("~Alt+F3~ Закрыть"_cp, kbAltF3, cmClose), NewStatusKey("", kbShiftF6, cmPrev),
                            NewStatusKey("", kbF5, cmZoom), NewStatusKey("", kbCtrlF5, cmResize),
                            // An editor takes F2 as Save; elsewhere it opens the form.
                            NewStatusKey("", kbF2, cmSave)),
           });
}

void TDemoApp::HandleEvent(TEvent& event) {
    // The framework goes first. An event it has used up is no longer evCommand, so the next test
    // drops it too.
    TApplication::HandleEvent(event);
    if (event.what != evCommand) return;
    // Both report whether the command was theirs, and the editor is asked only when the gadgets
    // decline. A modal dialog has already run to its end by the time the event is cleared.
    if (RunGadget(event.message.command) || DemoEditorCommand(event)) {
        ClearEvent(event);
        return;
    }
    switch (event.message.command) {
        case cmTextWindow: OpenTextWindow(); break;
        case cmListWindow: OpenListWindow(); break;
        case cmForm: RunForm(); break;
        case cmAbout:
            MessageBox("\x03Демонстрация оконной библиотеки\r\x03меню, окна, диалоги, списки"_cp,
                       mfInformation | mfOKButton);
            break;
        case cmShowWarning: MessageBox("\x03Осторожно: это предупреждение."_cp, mfWarning | mfOKButton); break;
        case cmShowError: MessageBox("\x03Что-то пошло не так.\r\x03Это окно ошибки."_cp, mfError | mfOKButton); break;
        case cmShowInformation: MessageBox("\x03Просто сведения."_cp, mfInformation | mfOKButton); break;
        case cmShowConfirmation: {
            // The box returns the command that closed it. Whatever is neither cmYes nor cmNo
            // counts as cancelled.
            const TCommand c = MessageBox("\x03Продолжить?"_cp, mfConfirmation | mfYesNoCancel);
            const std::string_view answer = c == cmYes ? "Да"_cp : c == cmNo ? "Нет"_cp : "Отмена"_cp;
            MessageBox(std::string("\x03Ответ: "_cp) + std::string(answer), mfInformation | mfOKButton);
            break;
        }
        // Leaves the event uncleared, since nobody here has handled it.
        default: return;
    }
    ClearEvent(event);
}

// The lowest number from 1 to 9 that no window on the desktop holds, to match the Alt+digit keys.
// With 1 and 2 open the answer is 3; once 1 is closed it is 1 again. When all nine are taken, the
// window goes without a number.
short TDemoApp::NextNumber() {
    for (short n = 1; n <= 9; ++n) {
        // The desktop's views need not be windows, hence the cast; others never count as holding
        // n. Editor windows are opened with wnNoNumber and so use up none of the nine.
        const bool used = Desktop->FirstThat([n](const TView* v) {
            const auto* w = dynamic_cast<const TWindow*>(v);
            return w && w->Number == n;
        });
        if (!used) return n;
    }
    return wnNoNumber;
}

void TDemoApp::OpenTextWindow() {
    const short n = NextNumber();
    // The number sets the place: window 3 starts at (9, 3), window 5 at (15, 5), and 6 is back at
    // (0, 0). The size stays 40 by 10.
    const int k = n % 6;
    InsertWindow(MakeTextWindow(TRect(3 * k, k, 3 * k + 40, k + 10), n, kWindowText));
}

void TDemoApp::OpenListWindow() {
    const TRect d = Desktop->GetExtent();
    // 48 columns by 20 rows where the desktop has room; otherwise the right and bottom edges stop
    // at the desktop's own.
    InsertWindow(MakeListWindow(TRect(4, 1, std::min(d.b.x, 52), std::min(d.b.y, 21)), NextNumber(), 10000));
}

void TDemoApp::RunForm() {
    // Receives pointers to input lines that the dialog owns. They are good only while d lives,
    // which is why d is kept until the texts have been read.
    TFormFields fields;
    // Null when the dialog can't be used; there is then nothing to run.
    std::unique_ptr<TDialog> d = ValidView(MakeFormDialog(fields));
    if (!d) return;
    // Only OK shows the answers; cancelling or closing the form drops them.
    if (Desktop->ExecView(d.get()) != cmOK) return;
    std::string text("\x03Имя: "_cp);
    text += fields.Name->Data;
    text += "\r\x03Модуль: "_cp;
    text += fields.Module->Data;
    text += "\r\x03Зубьев: "_cp;
    text += fields.Teeth->Data;
    MessageBox(text, mfInformation | mfOKButton);
}
