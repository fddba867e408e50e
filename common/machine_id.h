// The machine identifier: the first 8 characters of the machine number, in
// code page 866 to be shown and in the bytes it came in for the file names.
#pragma once

#include <cstddef>
#include <string>

inline constexpr std::size_t kMachineIdLength = 8;

struct TMachineId {
    std::string Given;   // at most 8 characters, in code page 866
    std::string OnDisk;  // the same characters in the bytes they came in

    // Given, padded with blanks to 8 characters.
    std::string Padded() const;
    // What the file names start with: OnDisk with "/" and "\" as "_".
    std::string FileStem() const;
    bool operator==(const TMachineId&) const = default;
};
