#include "app/machine_names.h"

#include <algorithm>
#include <optional>

#include "app/arguments.h"
#include "platform/cp866.h"

TMachineId MakeMachineId(std::string_view given) {
    // Well-formed UTF-8 counts its characters whole, and shows as code page
    // 866 where that holds them all (as ArgumentText reads an argument);
    // anything else is code page 866 bytes already.
    if (const std::optional<std::size_t> bytes = cp866::Utf8Prefix(given, kMachineIdLength)) {
        const std::string disk(given.substr(0, *bytes));
        return TMachineId{cp866::TextOf(disk), disk};
    }
    const std::string first(given.substr(0, kMachineIdLength));
    return TMachineId{first, first};
}

void SetMachineFiles(const TMachineId& id, TWorkFiles& files) {
    const std::string stem = id.FileStem();
    files.ArchiveFile = stem + ".ar";
    files.DictionaryFile = stem + TWorkFiles::DictionaryExt;
}

std::string StartTitle(std::string_view name, std::string_view number) {
    // A name too long for the title gives way, so that the number still shows.
    const std::string tail = " N" + MakeMachineId(number).Given;
    return ArgumentText(name).substr(0, kMaxText - tail.size()) + tail;
}

std::string ChosenTitle(const TMachineId& id) {
    std::string title = "N";
    title += id.Padded();
    return title;
}
