/*
 * Splits a file's bytes into lines at CR LF and takes each line's first value, cut to the given
 * width. firstValue skips leading blanks and reads either a quoted value or a value up to the
 * first comma; firstValuesOfLines drops one trailing 0x1A and walks the lines.
 */
#include "platform/table/DelimitedParser.h"

#include <algorithm>

#include "platform/table/FileBytes.h"

namespace griv::table {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string_view firstValue(std::string_view line) {
    // On an all-blank line find_first_not_of gives npos; clamping it to the size removes the whole
    // line and leaves an empty value.
    const size_t start = std::min(line.find_first_not_of(' '), line.size());
    line.remove_prefix(start);
    if (!line.empty() && line.front() == '"') {
        line.remove_prefix(1);
        return line.substr(0, line.find('"'));  // unclosed: to the line end
    }
    return line.substr(0, line.find(','));
}

}  // namespace

std::vector<std::string> firstValuesOfLines(std::string_view fileBytes, size_t width) {
    if (!fileBytes.empty() && static_cast<unsigned char>(fileBytes.back()) == kEndOfFileMark) fileBytes.remove_suffix(1);
    std::vector<std::string> values;
    while (!fileBytes.empty()) {
        const size_t end = fileBytes.find(kLineEnd);
        const std::string_view line = fileBytes.substr(0, end);
        const std::string_view value = firstValue(line);
        values.emplace_back(value.substr(0, width));
        // "A\r\nB" gives "A" and "B"; "A\r\n" gives only "A", because the loop stops once nothing
        // remains after the CR LF.
        if (end == std::string_view::npos) break;
        fileBytes.remove_prefix(end + kLineEnd.size());
    }
    return values;
}

}  // namespace griv::table
