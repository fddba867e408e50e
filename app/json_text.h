// The pieces of JSON and CSV output: numbers in their shortest round-trip
// form and strings escaped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The shortest text that reads back as the same double; "null" for a value
// that is not finite (JSON has no such number), "" in CSV.
std::string NumberText(double v);
std::string JsonNumber(double v);
// A JSON string literal of UTF-8 text.
std::string JsonString(std::string_view utf8);
