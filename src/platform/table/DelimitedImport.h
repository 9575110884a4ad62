#pragma once
// Reading the names of a comma-separated text file: one name per line, the first
// value of the line, optionally in double quotes, its first `width` bytes.

#include <string>
#include <string_view>
#include <vector>

namespace griv::table {

std::vector<std::string> firstValuesOfLines(std::string_view fileBytes, size_t width);

}  // namespace griv::table
