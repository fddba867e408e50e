/*
 * Converts the machine settings to the dialog's texts and checked texts back to typed values.
 * InputTextsFrom fills the dialog, CheckInputTexts judges a pass without touching the settings,
 * and StoreInputValues copies an accepted pass into them. A check ends either with values or with
 * messages and a field to focus, never with both.
 */
#include "calc/input_dialog_values.h"

#include <cmath>
#include <limits>

#include "common/number_reading.h"
#include "common/number_text.h"

namespace {

// The front of the text is kept: "12345" with capacity 3 becomes "123". The capacity must not be
// negative, as it is converted to an unsigned size.
std::string Cut(std::string text, int capacity) {
    if (int(text.size()) > capacity) text.resize(std::size_t(capacity));
    return text;
}

// A real that a double can hold: rounding it must not give an infinity.
std::optional<double> ReadDouble(std::string_view text) {
    const std::optional<long double> v = ValReal(text);
    if (!v) return std::nullopt;
    // Where long double is wider than double, a text such as 1e400 parses but becomes infinite
    // here, and is refused like a text that is no number.
    const double d = double(*v);
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

// The text is read as 64 bits first, so that 3000000000 is refused instead of wrapping to a
// negative number.
std::optional<std::int32_t> ReadInt32(std::string_view text) {
    const std::optional<std::int64_t> v = ValWhole(text);
    if (!v || *v < std::numeric_limits<std::int32_t>::min() ||
        *v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(*v);
}

std::optional<Real48> ReadReal48(std::string_view text) {
    const std::optional<long double> v = ValReal(text);
    // The range is tested before the conversion, so a Real48 is built only from a value it can
    // hold.
    if (!v || !Real48::Fits(*v)) return std::nullopt;
    return Real48(*v);
}

bool IsMinuteOrSecond(const std::optional<std::int32_t>& v) { return v && *v >= 0 && *v <= 59; }

}  // namespace

TInputTexts InputTextsFrom(const TMachineSettings& s) {
    using namespace input_capacity;
    TInputTexts t;
    t.Module = Cut(FixedText(s.Module, 6, 3), kModule);
    t.Starts = Cut(FixedText(s.Starts, 6, 0), kStarts);
    t.MachineParam = Cut(FixedText(s.MachineParam, 10, 5), kMachineParam);
    t.Degrees = Cut(FixedText(s.Degrees, 3, 0), kDegrees);
    t.Minutes = Cut(IntText(s.Minutes, 3), kMinutes);
    t.Seconds = Cut(IntText(s.Seconds, 3), kSeconds);
    t.Reserve = Cut(FixedText(s.Module, 8, 4), kReserve);
    // Eight decimals in a width of 10 leave one digit before the point, as in 0.00012000.
    t.Tolerance = Cut(FixedText(s.Tolerance.Value(), 10, 8), kTolerance);
    return t;
}

TInputCheck CheckInputTexts(const TInputTexts& t) {
    // Every text is parsed before anything is judged, so one pass can report all the wrong parts
    // of the angle together.
    const std::optional<double> module = ReadDouble(t.Module);
    const std::optional<double> starts = ReadDouble(t.Starts);
    const std::optional<double> param = ReadDouble(t.MachineParam);
    const std::optional<double> degrees = ReadDouble(t.Degrees);
    const std::optional<std::int32_t> minutes = ReadInt32(t.Minutes);
    const std::optional<std::int32_t> seconds = ReadInt32(t.Seconds);
    const std::optional<Real48> tolerance = ReadReal48(t.Tolerance);

    // Both bounds are excluded: 0 and 180 are refused, 179.5 is accepted. The test for a value
    // comes first because an empty optional must not be dereferenced.
    const bool degreesOk = degrees && *degrees > 0 && *degrees < 180;
    const bool minutesOk = IsMinuteOrSecond(minutes);
    const bool secondsOk = IsMinuteOrSecond(seconds);

    TInputCheck check;
    if (!degreesOk) check.Messages.push_back(kDegreesMessage);
    if (!minutesOk) check.Messages.push_back(kMinutesMessage);
    if (!secondsOk) check.Messages.push_back(kSecondsMessage);
    const bool allNumbers = module && starts && param && degrees && minutes && seconds && tolerance;
    // The general message appears only when the angle has raised none. A module of "abc" with
    // minutes 75 gives the minutes message alone; the module is reported on a later pass, once the
    // angle is right.
    if (!allNumbers && check.Messages.empty()) check.Messages.push_back(kInputErrorMessage);

    // The field of the first message: an angle field, or else the first
    // field in dialog order that is not a number.
    const std::pair<bool, TInputField> fields[] = {
        {degreesOk, TInputField::Degrees},         {minutesOk, TInputField::Minutes},
        {secondsOk, TInputField::Seconds},         {bool(module), TInputField::Module},
        {bool(starts), TInputField::Starts},       {bool(param), TInputField::MachineParam},
        {bool(tolerance), TInputField::Tolerance},
    };
    // The angle fields stand first in the table to match the messages: in that same example the
    // focus goes to the minutes, although the module comes earlier in the dialog.
    for (const auto& [ok, field] : fields) {
        if (!ok) {
            check.FirstInvalid = field;
            break;
        }
    }

    // No messages means that every optional holds a value, since a missing one would have added
    // the general message. The dereferences below depend on that.
    if (check.Messages.empty())
        check.Values =
            TInputValues{*module, *starts, *param, *degrees, *minutes, *seconds, *tolerance};
    return check;
}

// Nothing is checked here, so the values must come from a successful CheckInputTexts. The header
// line and the ratio are not updated; RunInputDialog sees to them afterwards.
void StoreInputValues(const TInputValues& v, TMachineSettings& s) {
    s.Module = v.Module;
    s.Starts = v.Starts;
    s.MachineParam = v.MachineParam;
    s.Degrees = v.Degrees;
    s.Minutes = v.Minutes;
    s.Seconds = v.Seconds;
    s.Tolerance = v.Tolerance;
}
