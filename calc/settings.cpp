#include "calc/settings.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "common/extended.h"
#include "common/number_reading.h"
#include "common/number_text.h"
#include "platform/atomic_write.h"
#include "platform/text_file.h"

void LoadDefaultSettings(TMachineSettings& s) {
    s.Module = 2.5;
    s.Degrees = 9;
    s.Minutes = 0;
    s.Seconds = 0;
    s.Starts = 1;
    s.MachineParam = 7.95775;
    ComputeRatio(s);
}

void ComputeRatio(TMachineSettings& s) {
    const long double angle = static_cast<long double>(s.Minutes) / 60 + s.Degrees +
                              static_cast<long double>(s.Seconds) / 3600;
    s.AngleDeg = static_cast<double>(angle);

    // The ratio is undefined without a module or starts; 0 is a target that
    // no train can reach (P - e <= 0), so the search then finds nothing.
    if (s.Module == 0 || s.Starts == 0) {
        s.Ratio = 0;
        return;
    }
    const long double x = kPi * static_cast<long double>(s.AngleDeg) / 180;
    double p = static_cast<double>(std::sin(x) * s.MachineParam / s.Starts / s.Module);
    if (p > 1) p = static_cast<double>(1.0L / p);
    // Only a damaged file or absurd input gets here (an angle too large for
    // its sine, or a ratio beyond the doubles' range below -1).
    if (!std::isfinite(p)) p = 0;
    s.Ratio = p;
}

namespace {

// Reads line 1's values with the file's own rule for a bad token (it and
// everything after it reads as 0, the header line as empty), extended to
// values that do not fit their field.
class TValueReader {
public:
    explicit TValueReader(TTextFile& f) : f_(f) {}

    bool Failed() const { return failed_; }

    double Real() {
        if (failed_) return 0;
        const long double v = ReadReal(f_);
        if (!Ok() || !std::isfinite(static_cast<double>(v))) return Fail();
        return static_cast<double>(v);
    }
    std::int32_t Whole() {
        if (failed_) return 0;
        const std::int64_t v = ReadWhole(f_);
        if (!Ok() || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(Fail());
        return static_cast<std::int32_t>(v);
    }
    Real48 Tolerance() {
        if (failed_) return Real48();
        const long double v = ReadReal(f_);
        if (!Ok() || !Real48::Fits(v)) return Real48(Fail());
        return Real48(v);
    }

private:
    bool Ok() { return f_.IOResult() == ioOK; }
    double Fail() {
        failed_ = true;
        return 0;
    }

    TTextFile& f_;
    bool failed_ = false;
};

}  // namespace

namespace {

// The values of line 1, then the header line.
TSettingsRead ReadSettings(TTextFile& f, TMachineSettings& s) {
    // Each value should still be on line 1; the reader itself crosses line
    // ends, so a short line only shows here.
    bool shortLine = false;
    TValueReader r(f);
    auto next = [&]() -> TValueReader& {
        if (!r.Failed() && !shortLine && f.SeekEoln()) shortLine = true;
        return r;
    };
    s.Module = next().Real();
    s.Starts = next().Real();
    s.MachineParam = next().Real();
    s.Degrees = next().Real();
    s.Minutes = next().Whole();
    s.Seconds = next().Whole();
    s.AngleDeg = next().Real();
    s.Tolerance = next().Tolerance();

    if (r.Failed()) {
        s.HeaderLine.clear();
        return TSettingsRead::NotANumber;
    }
    f.SkipLn();
    s.HeaderLine = f.ReadLn();
    f.SkipLn();
    if (f.Failed()) s.HeaderLine.clear();
    return shortLine ? TSettingsRead::TooFewValues : TSettingsRead::Clean;
}

}  // namespace

TSettingsRead LoadSettings(TMachineSettings& s, const std::string& fileName) {
    TSettingsRead outcome = TSettingsRead::NotOpened;
    ReadTextFile(fileName, [&](TTextFile& f) { outcome = ReadSettings(f, s); });
    if (outcome != TSettingsRead::NotOpened) ComputeRatio(s);
    return outcome;
}

std::string SettingsValuesLine(const TMachineSettings& s) {
    std::string line;
    for (const double v : {s.Module, s.Starts, s.MachineParam, s.Degrees})
        line += SciText(v, 23) + ' ';
    line += IntText(s.Minutes, 0) + ' ';
    line += IntText(s.Seconds, 0) + ' ';
    line += SciText(s.AngleDeg, 23) + ' ';
    line += SciText(s.Tolerance.Value(), 23) + ' ';
    return line;
}

std::string SettingsHeaderLine(const TMachineSettings& s) {
    return FixedText(s.Module, 6, 3) + ' ' + FixedText(s.Starts, 5, 0) + ' ' +
           FixedText(s.MachineParam, 10, 5) + ' ' + FixedText(s.Degrees, 3, 0) + ' ' +
           IntText(s.Minutes, 3) + ' ' + IntText(s.Seconds, 3) + ' ';
}

bool SaveSettings(const TMachineSettings& s, const std::string& fileName) {
    std::string text = SettingsValuesLine(s);
    text += "\r\n";
    text += SettingsHeaderLine(s);
    text += "\r\n";
    return ReplaceFile(fileName, text, true).Ok();
}
