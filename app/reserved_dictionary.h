// The plain search with gears reserved for the index train: the search reads
// its dictionary by name, so it is given a copy of the table as loaded, with
// the reserved gears off the quantities, in a temporary file of its own.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TReservedDictionary {
public:
    // Nothing is copied when nothing is reserved: Name() is then `source`.
    TReservedDictionary(const std::string& source, std::span<const std::int32_t> reserve);
    ~TReservedDictionary();
    TReservedDictionary(const TReservedDictionary&) = delete;
    TReservedDictionary& operator=(const TReservedDictionary&) = delete;

    // The file to search; empty when the copy could not be written.
    const std::string& Name() const { return name_; }
    // The mentions that found no gear left to take.
    const std::vector<std::int32_t>& Short() const { return short_; }

private:
    std::string name_, temporary_;
    std::vector<std::int32_t> short_;
};
