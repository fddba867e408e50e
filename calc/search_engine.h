// The gear-train search: every train of four change gears whose ratio
// (n1 * n3) / (n2 * n4) lies within the tolerance of the target ratio, as the
// bytes of the report and of the results file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/gear_table.h"
#include "common/machine_settings.h"
#include "common/search_progress.h"

// Integer limits of the driven product B for one driving pair; no candidate
// when Low > High.
struct TDrivenRange {
    std::int32_t Low = 1;
    std::int32_t High = 0;
    bool Empty() const { return Low > High; }
};

// From the real limits as stored, L = A / (P + e) and H = A / (P - e): the
// lower one is L + 0.999999 cut to an integer, the upper one H cut. Both are
// held to smallestSq..largestSq, compared as reals before they become
// integers, so a limit beyond the squares leaves no candidate.
TDrivenRange DrivenRange(double L, double H, std::int32_t smallestSq, std::int32_t largestSq);

// The limits for the driving product A. When P + e or P - e is not above zero
// no driven product can qualify (this also keeps A / 0 out).
TDrivenRange DrivenRangeFor(std::int64_t A, double P, long double e, std::int32_t smallestSq,
                            std::int32_t largestSq);

// Share of outer steps begun: step / count * 100 in extended precision,
// rounded to nearest with halves to the even neighbour.
std::int16_t SearchPercent(std::int32_t step, std::int32_t count);

// Where the texts of a search go as they are made, CR LF line ends
// included: the report is the head, the result lines and the trailer; the
// results file is the result lines alone.
class TSearchOutput {
public:
    virtual ~TSearchOutput() = default;
    // The settings, sine and column header lines: a search's first text.
    virtual void PutHead(std::string_view lines) = 0;
    // Result lines, whole, some at a time.
    virtual void PutResults(std::string_view lines) = 0;
    // The line with the count of trains: the last text.
    virtual void PutTrailer(std::string_view line) = 0;
};

// The texts of one search held in memory.
struct TSearchFiles final : TSearchOutput {
    std::string Head;
    std::string Results;
    std::string Trailer;

    // A new head begins a new search's texts.
    void PutHead(std::string_view lines) override {
        Head = lines;
        Results.clear();
        Trailer.clear();
    }
    void PutResults(std::string_view lines) override { Results += lines; }
    void PutTrailer(std::string_view line) override { Trailer = line; }

    std::string Report() const { return Head + Results + Trailer; }
};

// Told each step of the search as it comes.
using TProgressSink = std::function<void(const TSearchEvent&)>;

// Runs the search over the settings and the gear table as they are held.
// Starts Found at 0 and keeps Percent and Found current for the sink.
// Reports a Step at each driving gear and a Train after each accepted train,
// with the figures as they then stand.
void SearchGearTrains(const TMachineSettings& settings, const TGearTable& gears,
                      TSearchProgress& progress, const TProgressSink& sink, TSearchOutput& out);
