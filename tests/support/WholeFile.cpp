/*
 * Reads and writes whole files in binary mode, so bytes such as CR LF pass through unchanged.
 */
#include "support/WholeFile.h"

#include <fstream>
#include <sstream>

namespace griv::testing {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    // trunc drops any earlier content.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace griv::testing
