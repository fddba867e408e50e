// The command line's arguments as the program's texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A UTF-8 argument (what a shell in a UTF-8 locale passes) becomes code page
// 866 when every character has a place there; any other argument is taken
// as code page 866 bytes already, as a DOS-era caller passes them.
std::string ArgumentText(std::string_view arg);
// The arguments after the program's name.
std::vector<std::string> ProgramArguments(int argc, char** argv);
