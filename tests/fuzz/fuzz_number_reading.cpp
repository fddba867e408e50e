// Any bytes, read as a text file and as number texts: every reader must end
// and none may crash.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "common/number_reading.h"
#include "common/number_text.h"
#include "platform/text_file.h"
#include "tests/support/fuzz_file.h"

namespace {

const std::string& TempPath() {
    static const std::string path = FuzzDirectory() + "/numbers.txt";
    return path;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

// Reads the file with the operation that each input byte picks, to the end.
void ReadMixed(const std::uint8_t* data, std::size_t size) {
    TTextFile f(TempPath());
    f.Reset();
    Check(f.IOResult() == ioOK);
    // Every operation either consumes something or stands at the end, so
    // 2 * size + 2 steps always reach it.
    std::size_t step = 0;
    for (; !f.Eof(); ++step) {
        Check(step <= 2 * size + 2);
        switch (data[step % size] % 5) {
            case 0: {
                const long double v = ReadReal(f);
                Check(std::isfinite(v));
                break;
            }
            case 1: ReadWhole(f); break;
            case 2: Check(f.ReadLn().size() <= TTextFile::kMaxLine); break;
            case 3: f.SkipLn(); break;
            default: f.ReadToken(); break;
        }
        const int r = f.IOResult();
        Check(r == ioOK || r == ioInvalidNumber);
    }
    Check(f.ReadToken().empty() && f.ReadLn().empty() && f.Eoln());
    f.Close();
    Check(f.IOResult() == ioOK);
}

void ReadTokens(std::size_t size) {
    TTextFile f(TempPath());
    f.Reset();
    std::size_t tokens = 0;
    for (std::string t = f.ReadToken(); !t.empty(); t = f.ReadToken()) {
        for (unsigned char c : t) Check(c > ' ');
        Check(++tokens <= size);
    }
    Check(f.Eof());
    Check(f.IOResult() == ioOK);
}

// A value read from text survives its own scientific form.
void CheckText(std::string_view text) {
    if (const auto v = ParseReal(text)) {
        Check(std::isfinite(*v));
        FixedText(*v, 10, 8);
        const auto back = ValReal(SciText(*v, 23));
        Check(back.has_value());
        Check(*back == *v || std::fabs(*back - *v) <= std::fabs(*v) * 1e-14L);
    }
    ValReal(text);
    ParseWhole(text);
    ValWhole(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    CheckText(raw);
    {
        std::ofstream out(TempPath(), std::ios::binary | std::ios::trunc);
        out.write(raw.data(), std::streamsize(raw.size()));
    }
    ReadTokens(size);
    if (size > 0) ReadMixed(data, size);
    return 0;
}
