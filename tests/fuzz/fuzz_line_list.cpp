// The list loader on any bytes, in every mode: sorted, distinct, no crash.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "platform/text_file.h"
#include "results/line_collection.h"
#include "tests/support/fuzz_file.h"
#include "tests/support/reader_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TWorkFiles files;
    files.ListFile = FuzzInputFile("list", data, size);
    TMachineSettings s;
    // The first line's start doubles as the header line, so that the
    // suitable filter sees matches too.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    s.HeaderLine = bytes.substr(0, bytes.find_first_of("\r\n"));
    if (s.HeaderLine.size() > 255) s.HeaderLine.resize(255);
    // Every mode but lmSuitable lists what reading line by line gives.
    std::set<std::string, std::less<>> model;
    TTextFile f(files.ListFile);
    f.Reset();
    while (!f.Eof()) model.insert(f.ReadLn());
    f.Close();
    const TLineCollection all(lmArchive, {}, files, s);
    if (all.Count() != model.size()) FuzzCheck("not the lines read one by one");
    std::size_t at = 0;
    for (const std::string& line : model)
        if (all.At(at++) != line) FuzzCheck("not the lines read one by one");
    for (ListMode mode : {lmArchive, lmResults, lmSuitable}) {
        TLineCollection c(mode, {}, files, s);
        FuzzCheck(ListViolation(c));
        if (mode == lmSuitable)
            for (std::size_t i = 0; i < c.Count(); ++i)
                if (!IsSuitableLine(c.At(i), s)) FuzzCheck("unsuitable line listed");
    }
    return 0;
}
