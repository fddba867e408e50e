/*
 * Derives the padded and file-name forms of an identifier, working on copies.
 */
#include "common/machine_id.h"

#include <algorithm>

std::string TMachineId::Padded() const {
    std::string s = Given;
    if (s.size() < kMachineIdLength) s.append(kMachineIdLength - s.size(), ' ');
    return s;
}

std::string TMachineId::FileStem() const {
    std::string s = OnDisk;
    // A separator left in would split the path.
    std::replace(s.begin(), s.end(), '/', '_');
    std::replace(s.begin(), s.end(), '\\', '_');
    return s;
}
