#include "app/arguments.h"

#include <optional>
#include <utility>

#include "platform/cp866.h"

std::string ArgumentText(std::string_view arg) {
    // UTF-8 that code page 866 holds entirely is taken as text; anything
    // else is kept byte for byte (it may be code page 866 already).
    std::optional<std::string> cp = cp866::FromUtf8Exact(arg);
    return cp ? *std::move(cp) : std::string(arg);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(ArgumentText(argv[i]));
    return args;
}
