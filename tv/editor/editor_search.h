// Finding a text in the editor's buffer: with or without regard to case
// (code page 866 letters, Cyrillic included), and as a whole word only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class TEditBuffer;

// Editor flags: the search options, then the editor's own.
// clang-format off
inline constexpr std::uint16_t
    efCaseSensitive = 0x0001, efWholeWordsOnly = 0x0002, efPromptOnReplace = 0x0004,
    efReplaceAll = 0x0008, efDoReplace = 0x0010, efBackupFiles = 0x0100;
// clang-format on

inline constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Letters (Latin and Cyrillic), digits and '_'.
bool IsWordChar(char c);
// The upper-case form of a code page 866 letter; other bytes as they are.
char UpCase866(char c);

// The first place at or after from where what stands, or kNotFound.
std::size_t FindText(TEditBuffer& buffer, std::size_t from, std::string_view what,
                     std::uint16_t options);
