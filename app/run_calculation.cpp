#include "app/run_calculation.h"

#include "app/program_hosts.h"
#include "calc/input_dialog.h"
#include "calc/run_search.h"
#include "calc/settings.h"
#include "common/machine_settings.h"
#include "platform/cp866.h"
#include "results/select_dialog.h"
#include "tv/controls/message_box.h"

void RunCalculation(TCalculationMode mode, TCalculationSteps& steps) {
    using enum TCalculationMode;
    if (mode < Search || mode > InputSuitableSearch) return;
    if (mode == InputThenSearch || mode == InputSuitableSearch) steps.InputDialog();
    if (mode == SuitableThenSearch || mode == InputSuitableSearch) {
        steps.OpenSuitable();
        if (!steps.AskCalculate()) return;
    }
    steps.Search();
}

std::string CalculateQuestionText() {
    std::string text = "\x03";
    text += "Посчитаем ?"_cp;
    text += "\r";
    return text;
}

void TGearCalculation::InputDialog() {
    RunInputDialog(kCalculationLabels, Host, State.MachineSettings);
}

void TGearCalculation::OpenSuitable() {
    OpenSelection(lmSuitable, State.WorkFiles, State.MachineSettings, State.SelectionLine, Host);
}

bool TGearCalculation::AskCalculate() {
    return MessageBox(CalculateQuestionText(), mfInformation | mfYesButton | mfNoButton) == cmYes;
}

void TGearCalculation::Search() {
    // With no settings file read yet the header line is empty, and a chosen
    // result would hand over a line without its settings, the gears out of
    // their columns: it gets the line the file would hold.
    if (State.MachineSettings.HeaderLine.empty())
        State.MachineSettings.HeaderLine = SettingsHeaderLine(State.MachineSettings);
    RunSearch(State, Host);
}

void RunCalculation(TCalculationMode mode, TProgramState& state, TGearHost& host) {
    TGearCalculation steps(state, host);
    RunCalculation(mode, steps);
}
