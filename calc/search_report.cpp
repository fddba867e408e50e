#include "calc/search_report.h"

#include <cmath>
#include <cstdlib>

#include "common/extended.h"
#include "common/number_text.h"
#include "platform/cp866.h"

std::string ReportSettingsLine(const TMachineSettings& s) {
    std::string line = "M=";
    line += FixedText(s.Module, 6, 2);
    line += "  Угол="_cp;
    line += FixedText(s.Degrees, 4, 0);
    line += ' ';
    line += IntText(s.Minutes, 0);
    line += '\'';
    line += IntText(s.Seconds, 0);
    line += "''=";
    line += FixedText(s.AngleDeg, 13, 9);
    line += "  P=";
    line += FixedText(s.Ratio, 11, 9);
    line += "  e=";
    line += SciText(s.Tolerance.Value(), 5);
    return line;
}

std::string ReportSineLine(const TMachineSettings& s) {
    const long double x = kPi * static_cast<long double>(s.AngleDeg) / 180;
    return "Sin=" + FixedText(std::sin(x), 10, 9);
}

std::string ReportColumnHeader() {
    return std::string("Разность Погpешность  Ведущие Ведомые  Результат  Сумма1 Сумма2"_cp);
}

std::string ResultLine(const TGearTrain& t, double P) {
    const std::int32_t s1 = std::abs((t.n1 + t.n2) - (t.n3 + t.n4));
    const std::int32_t s2 = std::abs((t.n1 + t.n4) - (t.n3 + t.n2));
    // Ties take the second form.
    const bool first = s1 < s2;
    const std::int32_t difference = first ? s1 : s2;
    const std::int32_t sum1 = first ? t.n1 + t.n2 : t.n1 + t.n4;
    const std::int32_t sum2 = first ? t.n3 + t.n4 : t.n3 + t.n2;
    const long double error =
        std::fabs(static_cast<long double>(t.Ratio) - static_cast<long double>(P));

    std::string line = IntText(difference, 5);
    line += "   ";
    line += FixedText(error, 10, 8);
    line += "   ";
    line += IntText(t.n1, 3);
    line += ' ';
    line += IntText(t.n3, 3);
    line += ' ';
    line += IntText(t.n2, 3);
    line += ' ';
    line += IntText(t.n4, 3);
    line += "  ";
    line += FixedText(t.Ratio, 11, 8);
    line += "   ";
    line += IntText(sum1, 4);
    line += "  ";
    line += IntText(sum2, 4);
    return line;
}

std::string ReportTrailer(std::int32_t found) {
    return std::string("***************   Всего "_cp) + IntText(found, 0) + "    ***********";
}
