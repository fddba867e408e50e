// The command line of hobgears-search: the plain search, or one of the
// planning modes with its options.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TPlanMode { Plain, Nearest, All, ExtraGear, Check };
enum class TPlanFormat { Text, Csv, Json };

struct TPlanOptions {
    bool Help = false, Version = false;
    TPlanMode Mode = TPlanMode::Plain;
    std::int32_t Nearest = 0;
    std::optional<std::array<std::int32_t, 2>> ExtraRange;  // FROM, TO; else the dictionary's
    std::array<std::int32_t, 4> Check{};                    // n1 n3 n2 n4
    bool Fits = false;
    std::int32_t FitMargin = 15;
    std::optional<double> FaceWidth;  // mm; else 10 x module
    std::optional<std::int32_t> Grade, Teeth;
    std::vector<std::int32_t> Reserve;
    std::optional<std::string> Svg;
    TPlanFormat Format = TPlanFormat::Text;
    std::optional<std::string> Machine;     // the machine number as given
    std::optional<std::string> Dictionary;  // the file as given
};

struct TParsedOptions {
    TPlanOptions Options;
    std::string Error;  // one line, without the program's name; empty when the line is good
};

TParsedOptions ParsePlanOptions(const std::vector<std::string>& args);

// What --help prints.
std::string SearchToolUsage();
