// The machine identifier and the per-machine file names built from it.
//
// The identifier is the first 8 characters of the machine number, padded
// with blanks to 8 where it is shown or rebuilt. On disk the padding is
// dropped (the archive of machine 17 is "17.ar") and the names never leave
// the current directory: a "/" or "\" of the number becomes "_" there.
#pragma once

#include <string>
#include <string_view>

#include "common/work_files.h"

inline constexpr std::size_t kMachineIdLength = 8;

struct TMachineId {
    std::string Given;  // at most 8 characters, as given

    // Given, padded with blanks to 8 characters.
    std::string Padded() const;
    // What the file names start with: Given with "/" and "\" as "_".
    std::string FileStem() const;
    bool operator==(const TMachineId&) const = default;
};

// The first 8 characters of text.
TMachineId MakeMachineId(std::string_view text);

// The current machine, as start-up or the choice of another archive left it.
extern TMachineId MachineId;

// ArchiveFile := stem + ".ar", DictionaryFile := stem + ".dat".
void SetMachineFiles(const TMachineId& id, TWorkFiles& files = WorkFiles);

// name + " N" + the first 8 characters of number, no blanks added.
std::string StartTitle(std::string_view name, std::string_view number);
// "N" + the padded identifier: the title after another archive is chosen.
std::string ChosenTitle(const TMachineId& id);
