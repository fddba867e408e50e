// The settings reader on any bytes: no crash, a usable ratio.
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/settings.h"
#include "tests/support/fuzz_file.h"
#include "tests/support/reader_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = FuzzInputFile("davuz.cnf", data, size);
    TMachineSettings s;
    LoadDefaultSettings(s);
    LoadSettings(s, path);
    FuzzCheck(SettingsViolation(s));
    // What was read is written and read back the same: the bytes SaveSettings
    // writes, without its flush to the disk, which would cost most runs.
    const std::string text = SettingsValuesLine(s) + "\r\n" + SettingsHeaderLine(s) + "\r\n";
    const std::string saved =
        FuzzInputFile("davuz.cnf", reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    TMachineSettings r;
    LoadSettings(r, saved);
    if (r.Tolerance != s.Tolerance || r.Minutes != s.Minutes || r.Seconds != s.Seconds)
        FuzzCheck("save and load differ");
    return 0;
}
