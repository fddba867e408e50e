#include "app/arguments.h"

#include "platform/cp866.h"

namespace {

// Whether s is well-formed UTF-8 whose every character code page 866 holds.
bool FitsCp866(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        char32_t u = 0;
        if (b < 0x80)
            u = b;
        else if ((b & 0xE0) == 0xC0) {
            u = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            u = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            u = b & 0x07;
            extra = 3;
        } else
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if (i + k >= s.size()) return false;
            const unsigned char c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            u = (u << 6) | (c & 0x3F);
        }
        if (cp866::FromUnicode(u) < 0) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

std::string ArgumentText(std::string_view arg) {
    return FitsCp866(arg) ? cp866::FromUtf8(arg) : std::string(arg);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(ArgumentText(argv[i]));
    return args;
}
