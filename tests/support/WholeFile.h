#pragma once
// Whole-file helpers for the tests' byte checks and the files they prepare.

#include <filesystem>
#include <string>

namespace griv::testing {

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace griv::testing
