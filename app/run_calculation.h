// The calculate commands: the search alone, or after the input dialog, after
// the suitable archive lines and a question, or after both.
#pragma once

#include <string>

#include "app/program_hosts.h"
#include "common/program_state.h"

// What the commands are made of; the program's steps are TGearCalculation.
class TCalculationSteps {
public:
    virtual ~TCalculationSteps() = default;
    // The input-data dialog with the calculation's labels, until it ends.
    virtual void InputDialog() = 0;
    // The suitable archive lines in a window that stays open; returns at once.
    virtual void OpenSuitable() = 0;
    // Whether the user wants the search now (only Yes counts).
    virtual bool AskCalculate() = 0;
    virtual void Search() = 0;
};

// What a calculate command runs before the search. The numbers are the
// commands' modes, in the order of the menu.
enum class TCalculationMode : int {
    Search = 0,               // the search alone
    InputThenSearch = 1,      // the input dialog, then the search, however the dialog ended
    SuitableThenSearch = 2,   // the suitable lines, the question, the search on Yes
    InputSuitableSearch = 3,  // the input dialog, then as SuitableThenSearch
};

// The steps of the mode; a value outside the enumeration does nothing.
void RunCalculation(TCalculationMode mode, TCalculationSteps& steps);

// The question before the search: one centred line and an empty one.
std::string CalculateQuestionText();

// The steps as the program runs them: the dialog and the selection window on
// the desktop, a message box, and the search with the program's status line,
// speaker and windows.
class TGearCalculation : public TCalculationSteps {
public:
    TGearCalculation(TProgramState& state, TGearHost& host) : State(state), Host(host) {}
    void InputDialog() override;
    void OpenSuitable() override;
    bool AskCalculate() override;
    void Search() override;

private:
    TProgramState& State;
    TGearHost& Host;
};

// RunCalculation with the program's steps.
void RunCalculation(TCalculationMode mode, TProgramState& state, TGearHost& host);
