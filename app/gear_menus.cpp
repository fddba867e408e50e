/*
 * Builds the two tables that turn keys and clicks into commands: the menu tree, and the status
 * line's definitions chosen by help context. The program's own commands end in
 * TGearApp::RunCommand, while cmMenu, cmClose and their like are the framework's. The texts are
 * code page 866 literals, and a pair of tildes marks the highlighted part.
 */
#include "app/gear_menus.h"

#include "app/gear_commands.h"
#include "platform/cp866.h"

// Kept as laid out by hand: the menu tree as the user sees it.
// clang-format off
std::unique_ptr<TMenu> GearMenu() {
    // The key's text is only what the menu shows; the kb code beside it is what works, so the two
    // change together. Exit sends cmExitRequest and not cmQuit, or the question about the transfer
    // file would be skipped.
    return NewMenu(
        NewSubMenu("~В~вод "_cp, hcInputMenu,
                   NewMenu(NewItem("~В~ходные данные "_cp, "Alt+F1", kbAltF1, cmInputData),
                           NewItem("~Ш~естеpенки "_cp, "", kbNoKey, cmEditGears),
                           NewLine(),
                           NewItem("~О~ пpогpамме "_cp, "", kbNoKey, cmAbout))),
        NewSubMenu("~Р~езультаты"_cp, hcResultsMenu,
                   NewMenu(NewItem("~Р~асчет"_cp, "Alt+F2", kbAltF2, cmCalculate),
                           NewItem("~А~pхив"_cp, "Alt+F4", kbAltF4, cmArchiveList),
                           NewItem("~П~оиск в аpхиве"_cp, "", kbNoKey, cmArchiveSearch),
                           NewLine(),
                           NewItem("Ввод+Расчет"_cp, "Alt+F7", kbAltF7, cmInputCalculate),
                           NewItem("Аpхив(поиск)+Расчет"_cp, "Alt+F6", kbAltF6, cmSearchCalculate),
                           NewItem("Ввод+Аpхив(поиск)+Расчет"_cp, "Alt+F8", kbAltF8, cmInputSearchCalculate))),
        NewSubMenu("~О~пции"_cp, hcOptionsMenu,
                   NewMenu(NewItem("Имя аpхива "_cp, "", kbNoKey, cmArchiveName, hcArchiveName),
                           NewItem("~Стеpеть файл davuz.trn~ "_cp, "", kbNoKey, cmEraseTransfer,
                                   hcEraseTransfer))),
        NewSubMenu("~П~ользователь"_cp, hcUserMenu,
                   NewMenu(NewItem("Калькулятоp "_cp, "", kbNoKey, cmCalculator, hcCalculator),
                           NewItem("Календарь "_cp, "", kbNoKey, cmCalendar, hcCalendar))),
        NewItem("Выход "_cp, "Alt+X", kbAltX, cmExitRequest, hcExit));
}
// clang-format on

// Kept as laid out by hand: the status keys read as a table.
// clang-format off
std::vector<TStatusDef> GearStatusDefs() {
    // The order of the definitions matters: their ranges overlap, and a Turbo Vision status line
    // takes the first one that holds the context. The dragging contexts come first because the
    // next range, from hcNoContext to 3000, holds them too.
    std::vector<TStatusDef> defs;
    // While a window is dragged the keys work but none is drawn.
    defs.push_back(NewStatusDef(hcDragging, hcDraggingLast, NewStatusKey("", kbF9, cmMenu),
                                NewStatusKey("", kbAltX, cmExitRequest), NewStatusKey("", kbF10, cmMenu),
                                NewStatusKey("", kbCtrlF5, cmResize), NewStatusKey("", kbAltF3, cmClose),
                                NewStatusKey("", kbF2, cmSave), NewStatusKey("", kbF6, cmNext)));
    // F2 is bound here although few views can save: cmSave is among the commands the constructor
    // disables, and it works only while an editor has enabled it.
    defs.push_back(NewStatusDef(hcNoContext, hcMainLast, NewStatusKey("~ F9~:Меню"_cp, kbF9, cmMenu),
                                NewStatusKey("~ Alt+X~:Выход"_cp, kbAltX, cmExitRequest),
                                NewStatusKey("", kbF10, cmMenu), NewStatusKey("", kbCtrlF5, cmResize),
                                NewStatusKey("", kbAltF3, cmClose), NewStatusKey("", kbF2, cmSave),
                                NewStatusKey("", kbF6, cmNext)));
    // This and the next three share the lower bound 3000 and are told apart by their upper bounds,
    // which must rise. Context 3001 stops here, since 3099 is the limit.
    defs.push_back(NewStatusDef(hcMainLast, hcSearchStartLast, NewStatusKey("~ Руки от клавиш ~- Hачинаю считать !!!"_cp, kbF10, cmMenu)));
    // The progress context 3101 is past 3099 and lands here, as does the finish, 3119.
    defs.push_back(NewStatusDef(hcMainLast, hcSearchLast, NewStatusKey("~Hе нажимать клавиши - Считаю !!!~ "_cp, kbF10, cmMenu)));
    // hcDiskRead, 3126, is just past the search's limit of 3125 and so falls to this definition.
    defs.push_back(NewStatusDef(
        hcMainLast, hcDiskReadLast,
        NewStatusKey(" ~Enter~-выбоp окна, ~PageDown~ - выполнить,~Esc~(Hе выбpать)-без изменнений"_cp, kbF10,
                     cmMenu)));
    defs.push_back(NewStatusDef(
        hcMainLast, hcSelectWindow,
        NewStatusKey(" ~Tab~-выбоp окна, ~Enter~ - выбpать,~Esc~(Hе выбpать)-без изменнений"_cp, kbF10, cmMenu)));
    // Starts at 3510 like the editor's definition below, and must stay before it to keep the input
    // dialog's contexts.
    defs.push_back(NewStatusDef(
        hcDialogFirst, hcInputDialog,
        NewStatusKey("~Up~,~Down~-выбоp стpоки ввода, ~Enter~-завеpшить ввод, ~Esc~(Отменить)-без изменений "_cp,
                     kbF10, cmMenu)));
    // The editor's context, 3530, ends this range. F2 has a label here, unlike in the main
    // definition, where it works undrawn.
    defs.push_back(NewStatusDef(hcDialogFirst, hcGearEditor, NewStatusKey("~F9~:Меню"_cp, kbF9, cmMenu),
                                NewStatusKey("~Alt+X~:Выход"_cp, kbAltX, cmExitRequest),
                                NewStatusKey("", kbF10, cmMenu), NewStatusKey("", kbCtrlF5, cmResize),
                                NewStatusKey("~F3~:Закpыть"_cp, kbAltF3, cmClose),
                                NewStatusKey("~F2~:Записать"_cp, kbF2, cmSave), NewStatusKey("", kbF6, cmNext)));
    return defs;
}
// clang-format on
