// The dictionary reader on any bytes: no crash, a consistent table.
#include <cstddef>
#include <cstdint>

#include "calc/dictionary.h"
#include "tests/support/fuzz_file.h"
#include "tests/support/reader_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TWorkFiles files;
    // The loader takes its input from the file named here, not from memory.
    files.DictionaryFile = FuzzInputFile("machine.dat", data, size);
    TGearTable t;
    LoadDictionary(TDictionaryLoad::Quiet, t, files, nullptr);
    FuzzCheck(GearTableViolation(t));
    // The list and the lookup must agree: each entry's own tooth text has to be accepted by
    // IsGear.
    for (const TGearItem& item : t.Entries)
        if (!IsGear(item.ToothText, t)) FuzzCheck("an entry is not a gear");
    return 0;
}
