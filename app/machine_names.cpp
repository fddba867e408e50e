#include "app/machine_names.h"

#include <algorithm>

TMachineId MachineId;

TMachineId MakeMachineId(std::string_view text) {
    return TMachineId{std::string(text.substr(0, kMachineIdLength))};
}

std::string TMachineId::Padded() const {
    std::string s = Given;
    if (s.size() < kMachineIdLength) s.append(kMachineIdLength - s.size(), ' ');
    return s;
}

std::string TMachineId::FileStem() const {
    std::string s = Given;
    std::replace(s.begin(), s.end(), '/', '_');
    std::replace(s.begin(), s.end(), '\\', '_');
    return s;
}

void SetMachineFiles(const TMachineId& id, TWorkFiles& files) {
    const std::string stem = id.FileStem();
    files.ArchiveFile = stem + ".ar";
    files.DictionaryFile = stem + TWorkFiles::DictionaryExt;
}

std::string StartTitle(std::string_view name, std::string_view number) {
    return std::string(name) + " N" + std::string(number.substr(0, kMachineIdLength));
}

std::string ChosenTitle(const TMachineId& id) {
    std::string title = "N";
    title += id.Padded();
    return title;
}
