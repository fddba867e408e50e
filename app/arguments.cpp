/*
 * Converts arguments to code page 866 before cutting them, so the limit counts converted
 * characters, not UTF-8 bytes.
 */
#include "app/arguments.h"

#include "common/work_files.h"
#include "platform/cp866.h"

std::string ArgumentText(std::string_view arg) { return BoundedText(cp866::TextOf(arg)); }

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}
