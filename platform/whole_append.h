// Appending a line to a file that must never hold half of it: one write at
// the end, and a write that falls short is taken back.
#pragma once

#include <string>
#include <string_view>

// Appends bytes to the file, creating it when it is missing (one open: a
// file that exists is never truncated). A Ctrl+Z among the last 128 bytes
// marks the end: the bytes go in its place. Anything but a regular file
// (a directory, a pipe, a device) is refused. False when the bytes are not
// in the file in full; the file then holds what it held before.
bool AppendWhole(const std::string& name, std::string_view bytes);
