/*
 * Turns a help context into the status line's hint. The contexts of a running search are tested
 * first and get text built from the progress figures; the others go to a table of fixed texts.
 * Nothing is kept between calls, so each drawing shows the figures of that moment.
 */
#include "app/hints.h"

#include <algorithm>

#include "app/gear_commands.h"
#include "common/number_text.h"
#include "platform/cp866.h"

namespace {

// One character for each 5 percent, the divisor used in ProgressBar.
constexpr int kBarRun = 20;
constexpr char kDark = '\xB2';   // ▓
constexpr char kLight = '\xB0';  // ░

std::string_view FixedHint(THelpCtx helpCtx) {
    switch (helpCtx) {
        case hcDragging: return "Up,Down,Left,Right:Пеpемещение  Enter:Выбоp  Esc:Исходное"_cp;
        case hcCalculator: return "КАЛЬКУЛЯТОР для пpостых pасчетов"_cp;
        case hcArchiveName: return " Изменение текущего аpхива"_cp;
        case hcEraseTransfer: return " dazad.trn пеpедает pезультат"_cp;
        case hcChooseArchive: return "Выбор архивного файла"_cp;
        case hcCalendar: return "Календарь (Текущая дата = ситемной)"_cp;
        case hcExit: return "Выход из пpогpаммы pасчета шестеpенок"_cp;
        case hcInputMenu: return "Входные данные и шестеpенки"_cp;
        case hcResultsMenu: return "Расчет и аpхив"_cp;
        case hcUserMenu: return "Полезные мелочи"_cp;
        case hcOptionsMenu: return "Опции пpогpаммы"_cp;
        case hcSearchStart: return "~ Руки от клавиш ~- Hачинаю считать !!!"_cp;
        case hcDiskRead: return " Считываю с диска"_cp;
        case hcGearEditor: return "Редактирование словаря шестеренок"_cp;
        default: return {};
    }
}

}  // namespace

std::string PercentText(int percent) { return IntText(percent, 2); }

std::string ProgressBar(int percent) {
    // At 37 percent barLen is 8, giving 8 dark and 13 light; at 0 it is 1 dark and 20 light.
    const int barLen = percent / 5 + 1;
    // The light run starts at position barLen, so below 100 the bar is one
    // longer than either run.
    const int dark = std::min(barLen, kBarRun);
    // At 100 barLen is 21, so this comes to 0 and the dark run is held at 20.
    const int light = std::max(0, kBarRun - barLen + 1);
    return std::string(std::size_t(dark), kDark) + std::string(std::size_t(light), kLight);
}

std::string HintText(THelpCtx helpCtx, const TSearchProgress& progress) {
    // Both bounds are exclusive: hcSearchFinish has the same value as hcProgressLast, 3119, and
    // must reach the test below.
    if (helpCtx > hcProgressFirst && helpCtx < hcProgressLast)
        return PercentText(progress.Percent) + "%  " + ProgressBar(progress.Percent) +
               std::string(" Подобpали: "_cp) + IntText(progress.Found, 0);
    if (helpCtx == hcSearchFinish)
        return PercentText(progress.Percent) + std::string("%     Еще немного !!"_cp);
    return std::string(FixedHint(helpCtx));
}
