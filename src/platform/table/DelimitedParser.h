#pragma once
// The parser of a comma-separated text file's bytes, which it is handed whole
// (DelimitedFileImport.h reads the file): one name per line, the first value of
// the line, optionally in double quotes, its first `width` bytes.
//
// - A line ends only at CR LF; a CR or an LF alone is a byte of the value.
// - One 0x1A as the very last byte is not data. The file's end ends the last line;
//   a file that ends right after CR LF, or is empty, gives no further value.
// - Blanks (0x20, not tabs) before the value are skipped. A value that then opens
//   with a double quote runs to the next double quote, commas included, or to the
//   line end when none closes it; the bytes after the closing quote are dropped.
//   Otherwise the value runs to the first comma or the line end, double quotes and
//   blanks before the comma included.
// - An empty line, a line of blanks, a line beginning with a comma and an empty
//   pair of quotes give an empty value (a blank name once stored).
// Every byte is kept as it is; nothing in the content is refused.

#include <string>
#include <string_view>
#include <vector>

namespace griv::table {

// One value per line, each cut to at most `width` bytes (not filled).
std::vector<std::string> firstValuesOfLines(std::string_view fileBytes, size_t width);

}  // namespace griv::table
