/*
 * Turns settings and accepted trains into the text lines of the report and the results file,
 * leaving line ends to the caller. For a result line, the sums and the error are worked out once,
 * then one field layout is run against a stack buffer and, only if that fails, run again straight
 * onto the caller's string. No state is kept between calls.
 */
#include "calc/search_report.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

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
    // AngleDeg is in degrees, so it is scaled to radians in extended precision before the sine is
    // taken.
    const long double x = kPi * static_cast<long double>(s.AngleDeg) / 180;
    return "Sin=" + FixedText(std::sin(x), 10, 9);
}

std::string ReportColumnHeader() {
    return std::string("Разность Погpешность  Ведущие Ведомые  Результат  Сумма1 Сумма2"_cp);
}

TTrainSums TrainSums(const TGearTrain& t) {
    // Each driving gear can be paired with either driven one. For n1=30, n3=40, n2=50, n4=60 the
    // sums are 80 and 100 (s1=20) or 90 and 90 (s2=0), so the result is {0, 90, 90}.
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

namespace {

// The fields of a result line in their order, each written by `out`: one
// layout for the line made in place and for the general form.
template <class Out>
void PutResultFields(Out& out, const TGearTrain& t, const TTrainSums& sums, long double error) {
    // The column header is a separate fixed text, so a change of width or order here must be
    // matched there by hand.
    out.Int(sums.Difference, 5);
    out.Text("   ");
    out.Fixed(error, 10, 8);
    out.Text("   ");
    out.Int(t.n1, 3);
    out.Text(" ");
    out.Int(t.n3, 3);
    out.Text(" ");
    out.Int(t.n2, 3);
    out.Text(" ");
    out.Int(t.n4, 3);
    out.Text("  ");
    out.Fixed(t.Ratio, 11, 8);
    out.Text("   ");
    out.Int(sums.Sum1, 4);
    out.Text("  ");
    out.Int(sums.Sum2, 4);
}

// A line of the search's own size, made in a buffer and appended at once;
// a field it cannot hold (a number of 20 digits or more) spoils it.
class TLineBuffer {
public:
    void Int(std::int32_t v, int width) {
        if (at_) at_ = PutIntText(at_, Room(), v, width);
    }
    template <class Real>
    void Fixed(Real v, int width, int decimals) {
        if (at_) at_ = PutFixedText(at_, Room(), v, width, decimals);
    }
    void Text(std::string_view s) {
        // The null test must come first, since Room() subtracts at_ from the buffer's end. Once
        // at_ is null, every later field is skipped.
        if (at_ && s.size() <= Room())
            at_ = std::copy(s.begin(), s.end(), at_);
        else
            at_ = nullptr;
    }
    bool AppendTo(std::string& to) const {
        // A spoiled line leaves the target untouched, so the caller can write the whole line again
        // without a partial copy before it.
        if (!at_) return false;
        to.append(buf_, std::size_t(at_ - buf_));
        return true;
    }

private:
    std::size_t Room() const { return std::size_t(buf_ + sizeof buf_ - at_); }
    char buf_[160];
    // Points into this object's own buffer, so a copied object would still point into the
    // original.
    char* at_ = buf_;
};

// Each field straight onto the text, in whatever length it takes.
class TTextAppender {
public:
    explicit TTextAppender(std::string& to) : to_(to) {}
    void Int(std::int32_t v, int width) { AppendIntText(to_, v, width); }
    void Fixed(long double v, int width, int decimals) { AppendFixedText(to_, v, width, decimals); }
    void Text(std::string_view s) { to_ += s; }

private:
    std::string& to_;
};

}  // namespace

void AppendResultLine(std::string& to, const TGearTrain& t, double P) {
    const TTrainSums sums = TrainSums(t);
    // Both values are widened before the subtraction, so the difference is not rounded to a
    // double.
    const long double error =
        std::fabs(static_cast<long double>(t.Ratio) - static_cast<long double>(P));
    TLineBuffer line;
    PutResultFields(line, t, sums, error);
    if (line.AppendTo(to)) return;
    TTextAppender whole(to);
    PutResultFields(whole, t, sums, error);
}

std::string ReportTrailer(std::int32_t found) {
    return std::string("***************   Всего "_cp) + IntText(found, 0) + "    ***********";
}
