// The command line's arguments as the program's texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A UTF-8 argument (what a shell in a UTF-8 locale passes) becomes code page
// 866 when every character has a place there; any other argument is taken
// as code page 866 bytes already, as a DOS-era caller passes them. Cut to
// the 255 characters of every stored text.
std::string ArgumentText(std::string_view arg);
// The arguments after the program's name, in their own bytes: the file
// names come from these, the texts shown from ArgumentText of them.
std::vector<std::string> ProgramArguments(int argc, char** argv);
