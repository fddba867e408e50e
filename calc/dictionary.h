// The gear dictionary of the current machine: one tooth number and its
// quantity per line, loaded into GearTable.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/gear_table.h"
#include "common/program_host.h"
#include "common/work_files.h"

// Makes sure files.DictionaryFile exists, copying it line by line from the
// template "davuz.dat" when it does not, and says which case applies in an
// information box of the host (none without a host).
void EnsureDictionary(const TWorkFiles& files, TProgramHost* host);

// Whether a load makes sure of the file first (EnsureDictionary, with its
// boxes) or reads quietly what is there (what the search uses).
enum class TDictionaryLoad : std::uint8_t { Quiet, EnsureExists };

// Reads the dictionary into the table, after EnsureDictionary when asked.
//
// Afterwards Count >= 1 and Teeth has at least Count + 2 elements. Every
// accepted line is kept: Teeth grows past 200 when a file has more lines.
// A quantity outside the 16-bit range is clamped to it. When no line was
// accepted, Count is 1 and Teeth[1] (so Smallest and Largest) may hold any
// 32-bit value, the last tooth number read: do not index Quantity with it
// unchecked.
void LoadDictionary(TDictionaryLoad load, TGearTable& table, const TWorkFiles& files,
                    TProgramHost* host);

// True when an entry's tooth text equals text exactly ("30" is not "030").
bool IsGear(std::string_view text, const TGearTable& table);
