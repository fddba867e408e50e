// What the input-data dialog shows and what it accepts: the eight texts of
// its input lines made from the settings, and their check when the user
// confirms. No views here, so the rules are tested on their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/machine_settings.h"
#include "common/real48.h"
#include "platform/cp866.h"

// The texts of the eight input lines, in their order in the dialog.
struct TInputTexts {
    std::string Module;
    std::string Starts;
    std::string MachineParam;
    std::string Degrees;
    std::string Minutes;
    std::string Seconds;
    std::string Reserve;  // the module again; never read back
    std::string Tolerance;

    bool operator==(const TInputTexts&) const = default;
};

// How many characters each input line holds.
namespace input_capacity {
inline constexpr int kModule = 10, kStarts = 10, kMachineParam = 10, kDegrees = 3, kMinutes = 3,
                     kSeconds = 3, kReserve = 10, kTolerance = 10;
}

// The values of a valid pass, as they will be stored.
struct TInputValues {
    double Module = 0;
    double Starts = 0;
    double MachineParam = 0;
    double Degrees = 0;
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;
    Real48 Tolerance;
};

// The fields of the dialog.
enum class TInputField : std::uint8_t {
    Module,
    Starts,
    MachineParam,
    Degrees,
    Minutes,
    Seconds,
    Reserve,
    Tolerance
};

struct TInputCheck {
    // The messages of the pass, in the order they are shown; empty when the
    // input is valid.
    std::vector<std::string_view> Messages;
    // Where the focus goes after a failed pass: the field of the first
    // message.
    std::optional<TInputField> FirstInvalid;
    // Set when no message is due.
    std::optional<TInputValues> Values;
};

inline constexpr std::string_view kDegreesMessage = "Не корректное значение угла (градусы) !!!"_cp;
inline constexpr std::string_view kMinutesMessage = "Не корректное значение угла  (минуты) !!!"_cp;
inline constexpr std::string_view kSecondsMessage = "Не корректное значение угла (секунды) !!!"_cp;
inline constexpr std::string_view kInputErrorMessage = "Ошибка во входных данных !!!"_cp;

// The texts as the dialog opens: each value in its number form, cut to its
// line's capacity.
TInputTexts InputTextsFrom(const TMachineSettings& settings);

// Leading blanks skipped, the rest one number in full. A value too large for
// its field (a double, or the tolerance's 6-byte real) counts as not a
// number, as does a whole number beyond 32 bits.
TInputCheck CheckInputTexts(const TInputTexts& texts);

void StoreInputValues(const TInputValues& values, TMachineSettings& settings);
