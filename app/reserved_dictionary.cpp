/*
 * Gives the plain search a dictionary less the reserved gears. The constructor writes the copy and
 * the destructor deletes it, so the object has to outlive the search that reads it by name.
 */
#include "app/reserved_dictionary.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "calc/dictionary.h"
#include "common/gear_table.h"

TReservedDictionary::TReservedDictionary(const std::string& source,
                                         std::span<const std::int32_t> reserve)
    : name_(source) {
    if (reserve.empty()) return;
    TGearTable table;
    TWorkFiles files;
    files.DictionaryFile = source;
    LoadDictionary(TDictionaryLoad::Quiet, table, files, nullptr);
    const bool any = !table.Entries.empty();
    for (const std::int32_t t : reserve) {
        // A reference, so repeats add up: 40,40 with one gear of 40 takes it once and puts the
        // second 40 in short_.
        std::int16_t& held = table.Quantity[std::size_t(t)];
        if (any && IsGear(std::to_string(t), table) && held >= 1)
            --held;
        else
            short_.push_back(t);
    }
    // With no accepted entry the name stays the source, and every reserved gear is already in
    // short_.
    if (!any) return;
    // The accepted entries in their order, each with the quantity the table
    // holds: the same table, less the reserved gears.
    std::string bytes;
    for (std::int32_t k = 1; k <= table.Count; ++k) {
        const std::int32_t t = table.Teeth[std::size_t(k)];
        bytes += std::to_string(t) + " " + std::to_string(table.Quantity[std::size_t(t)]) + "\r\n";
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "hobgears-reserve-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    // Stays empty unless the copy is written and closed in full; the caller takes that as failure.
    name_.clear();
    if (fd < 0) return;
    temporary_ = pattern;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    if (::close(fd) == 0 && written) name_ = temporary_;
}

TReservedDictionary::~TReservedDictionary() {
    if (!temporary_.empty()) std::remove(temporary_.c_str());
}
