// The report's example, as checked once by hand: module 3, helix angle
// 15 30', parameter 7.95775, one start, tolerance 1E-4 (the demo settings
// file), and a dictionary that holds the gears of its two result lines
// (40 twice). Literal bytes, so that the tests do not compare the program
// with itself.
#pragma once

#include <string>

#include "platform/cp866.h"

inline const std::string kExampleDictionary = "20 1\r\n25 1\r\n37 1\r\n40 2\r\n61 1\r\n70 1\r\n79 1\r\n";

inline const std::string kExampleResults =
    "    4   0.00001130    70  20  25  79   0.70886076     95    99\r\n"
    "   24   0.00003356    40  40  37  61   0.70890563    101    77\r\n";

inline const std::string kExampleReport =
    std::string(
        "M=  3.00  Угол=  15 30'0''= 15.500000000  P=0.708872062  e= 1.0E-0004\r\n"
        "Sin=0.267238376\r\n"
        "Разность Погpешность  Ведущие Ведомые  Результат  Сумма1 Сумма2\r\n"_cp) +
    kExampleResults + std::string("***************   Всего 2    ***********\r\n"_cp);
