// The whole search on any bytes: settings file and dictionary through their
// readers, then the engine. Every train it lists must be one the machine can
// set up and within the tolerance, the count must match the lines, and where
// the slow reference is cheap enough the two agree byte for byte.
//
// Input: two bytes (little-endian) give the length of the settings file; the
// bytes after it are the dictionary.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/dictionary.h"
#include "calc/search_engine.h"
#include "calc/settings.h"
#include "tests/reference/reference_search.h"
#include "tests/support/fuzz_file.h"
#include "tests/support/reader_invariants.h"

namespace {

// Columns of a result line: the four tooth numbers n1, n3, n2, n4.
constexpr std::array<std::size_t, 4> kGearColumn{21, 25, 29, 33};

int GearAt(std::string_view line, std::size_t column) {
    int n = 0;
    for (std::size_t k = column; k < column + 3 && k < line.size(); ++k)
        if (line[k] >= '0' && line[k] <= '9') n = n * 10 + (line[k] - '0');
    return n;
}

std::string TrainViolation(std::string_view line, const TMachineSettings& s, const TGearTable& t) {
    if (line.size() < kGearColumn.back() + 3) return "result line too short";
    std::array<int, 4> n{};
    for (std::size_t k = 0; k < 4; ++k) {
        n[k] = GearAt(line, kGearColumn[k]);
        if (n[k] < 1 || n[k] > TGearTable::kMaxTooth) return "tooth number out of range";
        if (std::find(t.Teeth.begin() + 1, t.Teeth.begin() + 1 + t.Count, n[k]) == t.Teeth.begin() + 1 + t.Count)
            return "tooth number not in the dictionary";
    }
    for (const int tooth : n)
        if (std::count(n.begin(), n.end(), tooth) > t.Quantity[std::size_t(tooth)])
            return "gear used more often than held";
    // The driven product B = n2 * n4 lies from the lower limit L = A / (P + e)
    // (less what cutting L + 0.999999 gives away) up to H = A / (P - e).
    const long double A = static_cast<long double>(n[0]) * n[1];
    const long double B = static_cast<long double>(n[2]) * n[3];
    const long double e = s.Tolerance.Value();
    const double L = static_cast<double>(A / (s.Ratio + e));
    const double H = static_cast<double>(A / (s.Ratio - e));
    if (!(s.Ratio - e > 0)) return "a train although P - e is not above zero";
    if (B < static_cast<long double>(L) - 0.000001L || B > H) return "train outside the tolerance";
    return {};
}

// An upper bound of the reference's divisor trials.
double ReferenceCost(const TMachineSettings& s, const TGearTable& t) {
    double cost = 0;
    for (int i = 1; i <= t.Count; ++i)
        for (int j = i; j <= t.Count; ++j) {
            const TDrivenRange r = DrivenRangeFor(std::int64_t(t.Teeth[std::size_t(i)]) * t.Teeth[std::size_t(j)],
                                                  s.Ratio, s.Tolerance.Value(), t.SmallestSq, t.LargestSq);
            if (!r.Empty()) cost += double(r.High - r.Low + 1) * std::max(1.0, std::sqrt(double(r.High)) - t.Smallest);
        }
    return cost;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t settingsSize = std::min<std::size_t>(data[0] | std::size_t(data[1]) << 8, size - 2);
    TMachineSettings s;
    LoadDefaultSettings(s);
    LoadSettings(s, FuzzInputFile("davuz.cnf", data + 2, settingsSize));
    FuzzCheck(SettingsViolation(s));

    TWorkFiles files;
    files.DictionaryFile = FuzzInputFile("machine.dat", data + 2 + settingsSize, size - 2 - settingsSize);
    TGearTable t;
    LoadDictionary(TDictionaryLoad::Quiet, t, files, nullptr);
    FuzzCheck(GearTableViolation(t));

    TSearchProgress progress;
    TSearchFiles out;
    SearchGearTrains(s, t, progress, {}, out);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < out.Results.size(); ++lines) {
        const std::size_t end = out.Results.find("\r\n", at);
        if (end == std::string::npos) FuzzCheck("result line without CR LF");
        FuzzCheck(TrainViolation(std::string_view(out.Results).substr(at, end - at), s, t));
        at = end + 2;
    }
    if (lines != std::size_t(progress.Found)) FuzzCheck("Found differs from the number of lines");

    if (ReferenceCost(s, t) <= 2e5) {
        TSearchProgress slowProgress;
        TSearchFiles slow;
        ReferenceSearch(s, t, slowProgress, {}, slow);
        if (slow.Report() != out.Report()) FuzzCheck("report differs from the reference");
        if (slow.Results != out.Results) FuzzCheck("results differ from the reference");
        if (slowProgress.Found != progress.Found) FuzzCheck("Found differs from the reference");
    }
    return 0;
}
