// The machine settings: defaults, the target ratio, and the settings file
// "davuz.cnf" (line 1: the eight values in full; line 2: the header line).
#pragma once

#include <string>

#include "common/machine_settings.h"
#include "common/work_files.h"

// Module 2.5, one start, parameter 7.95775, 9 degrees 0' 0"; then the ratio.
// Tolerance and HeaderLine are left alone.
void LoadDefaultSettings(TMachineSettings& settings);

// AngleDeg and Ratio from the other fields. Ratio is folded into (0, 1] for
// ordinary input; a zero module or number of starts, or a ratio that would
// not be a finite double, gives Ratio 0, on which a search finds nothing.
void ComputeRatio(TMachineSettings& settings);

// How the settings file read. The record takes what was read in every case
// but the first; the outcome is only for a caller that wants to warn.
enum class TSettingsRead {
    NotOpened,  // missing, or not a regular file: the record is untouched
    Clean,      // eight numbers on line 1
    TooFewValues,  // line 1 ends before its eighth value (later ones were taken from line 2 on, or read as 0)
    NotANumber,  // a value is not a number, or too large for its field
};

// Reads the settings file when it can be opened (then ends with
// ComputeRatio); otherwise leaves the record as it is. Shows nothing and
// leaves no I/O error pending. A number too large for its field counts as
// not a number: it and every later field read as 0, HeaderLine as empty.
TSettingsRead LoadSettings(TMachineSettings& settings,
                           const std::string& fileName = TWorkFiles::SettingsFileName);

// Replaces the settings file as a whole (a temporary file renamed over it):
// false when it could not be written in full, and then the file keeps its
// old bytes.
bool SaveSettings(const TMachineSettings& settings,
                  const std::string& fileName = TWorkFiles::SettingsFileName);

// The two lines SaveSettings writes, without their line ends.
std::string SettingsValuesLine(const TMachineSettings& settings);
std::string SettingsHeaderLine(const TMachineSettings& settings);
