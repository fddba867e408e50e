// Paths of this system: '/' separates the parts, names are byte strings and
// keep their case and their blanks. The dialogs and the archive choice split
// and expand paths here; the directory reader lists what a folder holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// dir: everything up to and including the last '/'; ext: from the last '.'
// of the rest, the dot included (a name that begins with its only dot, such
// as ".profile", has none); name: what lies between. Nothing is cut.
void FSplit(std::string_view path, std::string& dir, std::string& name, std::string& ext);

// The full path: a relative path is taken from the current directory, and
// "." and ".." parts and repeated '/' are resolved by the text alone (links
// are not followed). A trailing '/' is kept; "" gives the current directory.
std::string FExpand(std::string_view path);
// The same, relative to `base` (a full path) instead of the current directory.
std::string FExpandFrom(std::string_view path, std::string_view base);

// The current directory, a full path ("/" at the top), or "" when it is gone.
std::string CurrentDirectory();

// '*' stands for any run of characters, '?' for one; case counts; "*.*" is
// every name.
bool MatchWildcard(std::string_view pattern, std::string_view name);
bool HasWildcards(std::string_view s);

bool IsDirectory(const std::string& path);

struct TDirEntry {
    std::string Name;
    bool Directory = false;
    std::uint64_t Size = 0;
    std::int64_t Time = 0;  // last change, seconds since 1970 (UTC)
};
// What `dir` holds, "." and ".." left out, in no particular order. False
// (and nothing) when it cannot be read. A link counts as what it points to;
// a broken link as an empty file.
bool ReadDirectory(const std::string& dir, std::vector<TDirEntry>& entries);
