// The input-data dialog: the settings entered, checked pass after pass until
// they are valid or the user cancels, then saved to the settings file and
// read back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/input_dialog_context.h"
#include "calc/input_dialog_values.h"
#include "common/machine_settings.h"
#include "common/program_host.h"
#include "common/work_files.h"
#include "tv/core/dialog.h"

class TInputLine;

// The box a notice comes in. Two kinds share the error box; any other value
// gives the signal alone.
enum class TNoticeKind : std::uint8_t {
    Information = 1,
    Error = 2,  // what the dialog's checks show
    Failure = 3,
};

// The attention signal, then the kind's box (OK button) with the text as one
// centred line.
void ShowNotice(TProgramHost& host, TNoticeKind kind, std::string_view text);

// The six labels: module, starts, parameter, angle, reserve, tolerance.
using TInputLabels = std::array<std::string_view, 6>;
// The input-and-calculate commands.
inline constexpr TInputLabels kCalculationLabels = {
    "Модуль"_cp, "Число заходов фpезы"_cp, "Параметр станка"_cp, "Угол наклона (в гpадусах)"_cp,
    "Резеpв"_cp, "Погpешность"_cp};
// The input-data command: the third label is one letter shorter.
inline constexpr TInputLabels kInputDataLabels = {
    "Модуль"_cp, "Число заходов фpезы"_cp, "Парметр станка"_cp, "Угол наклона (в гpадусах)"_cp,
    "Резеpв"_cp, "Погpешность"_cp};

inline constexpr std::string_view kInputDialogTitle = "Введите исходные данные:"_cp;
inline constexpr std::string_view kInputNextButton = "~Д~алее"_cp;
inline constexpr std::string_view kInputCancelButton = "~О~тменить"_cp;

class TInputDialog : public TDialog {
public:
    explicit TInputDialog(const TInputLabels& labels);

    // Right and middle clicks do nothing; Down and Up move between the
    // fields like Tab and Shift+Tab.
    void GetEvent(TEvent& event) override;

    void SetTexts(const TInputTexts& texts);
    TInputTexts GetTexts() const;
    // Focuses the field with its text selected, so that typing replaces it.
    void FocusField(TInputField field);

    TInputLine* Line(TInputField field) const { return Lines[std::size_t(field)]; }

private:
    std::array<TInputLine*, 8> Lines{};
};

// Runs the dialog modally in the desktop for as many passes as it takes,
// stores a valid pass in settings, then, whichever way it ended, saves the
// settings, reads them back when the file was written (otherwise the header
// line is made from the values in memory, and the attention signal and an
// error box tell of the file), and recomputes the ratio.
void RunInputDialog(const TInputLabels& labels, TProgramHost& host, TMachineSettings& settings,
                    const std::string& settingsFile = TWorkFiles::SettingsFileName);
