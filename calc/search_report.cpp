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

TTrainSums TrainSums(const TGearTrain& t) {
    const std::int32_t s1 = std::abs((t.n1 + t.n2) - (t.n3 + t.n4));
    const std::int32_t s2 = std::abs((t.n1 + t.n4) - (t.n3 + t.n2));
    if (s1 < s2) return {s1, t.n1 + t.n2, t.n3 + t.n4};
    return {s2, t.n1 + t.n4, t.n3 + t.n2};
}

std::string ResultLine(const TGearTrain& t, double P) {
    std::string line;
    AppendResultLine(line, t, P);
    return line;
}

void AppendResultLine(std::string& to, const TGearTrain& t, double P) {
    const TTrainSums sums = TrainSums(t);
    const long double error =
        std::fabs(static_cast<long double>(t.Ratio) - static_cast<long double>(P));
    AppendIntText(to, sums.Difference, 5);
    to += "   ";
    AppendFixedText(to, error, 10, 8);
    to += "   ";
    AppendIntText(to, t.n1, 3);
    to += ' ';
    AppendIntText(to, t.n3, 3);
    to += ' ';
    AppendIntText(to, t.n2, 3);
    to += ' ';
    AppendIntText(to, t.n4, 3);
    to += "  ";
    AppendFixedText(to, t.Ratio, 11, 8);
    to += "   ";
    AppendIntText(to, sums.Sum1, 4);
    to += "  ";
    AppendIntText(to, sums.Sum2, 4);
}

std::string ReportTrailer(std::int32_t found) {
    return std::string("***************   Всего "_cp) + IntText(found, 0) + "    ***********";
}
