#pragma once
// The table engine's delimited import from a text file in the working directory,
// in two steps so that a caller can read the file before it changes any table:
// reading the whole file, then appending its lines to the current table.

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Failure.h"

namespace griv::table {

class WorkAreas;

// The existence test: true when `name` is a regular file, or a link to one,
// standing directly in the working directory. A name holding "/" names no such
// file; a link is followed wherever it points.
bool isFileInWorkingDirectory(std::string_view name);

// The whole file's bytes. A file that cannot be read goes to the error handler as
// 1001 "Open error" naming the file, one too large to hold in memory as 1010 "Read
// error": Retry reads again, Default gives nothing. The errors name the file by
// `shownName` when one is given (the name as the screen shows it).
std::optional<std::string> readDelimitedFile(runtime::ErrorHandler& errors, const std::string& name,
                                             const std::string& shownName = {});

// Appends to the current table one record per line of `fileBytes`, read by the
// rules of DelimitedParser.h; the first value of the line, cut to the width of
// the table's first field, goes into that field (a text field). The other values
// and fields are left alone. `firstFieldName` is the name the caller knows the
// first field by: the errors of an empty work area name it.
void appendDelimited(WorkAreas& tables, std::string_view fileBytes, std::string_view firstFieldName);

}  // namespace griv::table
