// The result line built from the general number forms, a string per field:
// the model the search's in-place line is checked and timed against.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc/search_report.h"
#include "common/number_text.h"

inline std::string GeneralResultLine(const TGearTrain& t, double P) {
    const std::int32_t s1 = std::abs((t.n1 + t.n2) - (t.n3 + t.n4));
    const std::int32_t s2 = std::abs((t.n1 + t.n4) - (t.n3 + t.n2));
    const bool first = s1 < s2;  // ties take the second form
    const long double error = std::fabs(static_cast<long double>(t.Ratio) - static_cast<long double>(P));
    return IntText(first ? s1 : s2, 5) + "   " + FixedText(error, 10, 8) + "   " + IntText(t.n1, 3) + ' ' +
           IntText(t.n3, 3) + ' ' + IntText(t.n2, 3) + ' ' + IntText(t.n4, 3) + "  " + FixedText(t.Ratio, 11, 8) +
           "   " + IntText(first ? t.n1 + t.n2 : t.n1 + t.n4, 4) + "  " + IntText(first ? t.n3 + t.n4 : t.n3 + t.n2, 4);
}
