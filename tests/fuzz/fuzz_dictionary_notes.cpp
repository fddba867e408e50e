// The notes on a dictionary against the loader on any bytes: they follow its
// reading, so every tooth number they name as an entry is one of the table's,
// and their lines rise.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/dictionary.h"
#include "calc/dictionary_notes.h"
#include "tests/support/fuzz_file.h"
#include "tests/support/reader_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TWorkFiles files;
    files.DictionaryFile = FuzzInputFile("machine.dat", data, size);
    TGearTable t;
    LoadDictionary(TDictionaryLoad::Quiet, t, files, nullptr);
    using K = TDictionaryNote::TKind;
    std::int32_t line = 1;
    const auto notes = DictionaryNotes(std::string_view(reinterpret_cast<const char*>(data), size)).Notes;
    for (const TDictionaryNote& n : notes) {
        if (n.Line < line) FuzzCheck("the notes' lines fall");
        line = n.Line;
        const bool entry =
            n.Kind == K::OutOfOrder || n.Kind == K::Repeated || n.Kind == K::NotHeld || n.Kind == K::QuantityBelow;
        if (entry && !IsGear(std::to_string(n.Teeth), t)) FuzzCheck("a note names an entry the loader did not accept");
        if (n.Kind == K::EndsReading && &n != &notes.back()) FuzzCheck("a note after the end of the reading");
    }
    return 0;
}
