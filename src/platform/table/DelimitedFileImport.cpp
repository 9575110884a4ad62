/*
 * Reads a delimited text file whole, then appends one record per line of it to the current table.
 * readWhole opens the name only as a regular file, refuses a file larger than memory before
 * reading it, and sorts every failure into a FileProblem kind. readDelimitedFile passes each
 * problem to the error handler and reads again for as long as the handler asks. appendDelimited
 * takes the bytes already read, so nothing in a table changes until the file has been read in
 * full.
 */
#include "platform/table/DelimitedFileImport.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <new>

#include "platform/runtime/FileDescriptor.h"
#include "platform/runtime/MemoryLimit.h"
#include "platform/runtime/WholeTransfers.h"
#include "platform/table/DelimitedParser.h"
#include "platform/table/EngineFailures.h"
#include "platform/table/Retrying.h"
#include "platform/table/WorkAreas.h"

namespace griv::table {
namespace {

// The bytes of the file; a file that cannot be opened or read is Missing with the
// system's code, one that cannot be held in memory TooLarge. A pipe or a device
// put in the file's place since the existence test is refused without waiting.
FileProblem readWhole(const std::string& name, std::string& bytes) {
    int error = 0;
    const runtime::FileDescriptor file = runtime::openRegularFile(name, O_RDONLY, error);
    if (!file) return {FileProblem::Kind::Missing, error, "cannot open"};
    struct stat status {};
    // If fstat itself fails, the size check is skipped and the read alone decides.
    if (::fstat(file.get(), &status) == 0 && !runtime::fitsInMemory(static_cast<std::uint64_t>(status.st_size))) {
        return {FileProblem::Kind::TooLarge, EFBIG, "larger than memory"};
    }
    try {
        error = runtime::readToEnd(file.get(), bytes);
    } catch (const std::bad_alloc&) {
        // Swapping with an empty string frees whatever was read before the allocation failed, so a
        // retry or a caller does not keep holding that memory.
        std::string().swap(bytes);
        return {FileProblem::Kind::TooLarge, ENOMEM, "no memory for the file"};
    }
    if (error != 0) return {FileProblem::Kind::Missing, error, "cannot read"};
    return {};
}

}  // namespace

bool isFileInWorkingDirectory(std::string_view name) {
    // A name with "/" is refused before any lookup, so only names directly in the working
    // directory pass; the error_code overload makes a failed lookup give false instead of
    // throwing.
    if (name.empty() || name.find('/') != std::string_view::npos) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(name), error);
}

std::optional<std::string> readDelimitedFile(runtime::ErrorHandler& errors, const std::string& name,
                                             const std::string& shownName) {
    std::string bytes;
    const bool read = retryWhileAsked([&] { return readWhole(name, bytes); },
                                      [&](const FileProblem& problem) {
                                          return errors.handle(
                                              failures::openFailure(problem, shownName.empty() ? name : shownName));
                                      });
    if (!read) return std::nullopt;
    return bytes;
}

void appendDelimited(WorkAreas& tables, std::string_view fileBytes, std::string_view firstFieldName) {
    // With no fields the width is 0 and every value is cut to empty; with a first field of width
    // 10, a longer name keeps its first 10 bytes.
    const size_t width = tables.fields().empty() ? 0 : static_cast<size_t>(tables.fields().front().width);
    // Index 0 is the first field; the caller's name travels with it only so that the errors of an
    // empty work area can name it.
    const FieldHandle firstField{0, std::string(firstFieldName)};
    for (std::string& value : firstValuesOfLines(fileBytes, width)) {
        tables.append();
        tables.put(firstField, Value{std::move(value)});
    }
}

}  // namespace griv::table
