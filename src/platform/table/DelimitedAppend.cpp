#include "platform/table/DelimitedAppend.h"

#include <fcntl.h>

#include <filesystem>

#include "platform/runtime/FileDescriptor.h"
#include "platform/runtime/WholeTransfers.h"
#include "platform/table/DelimitedImport.h"
#include "platform/table/EngineFailures.h"
#include "platform/table/Retrying.h"
#include "platform/table/WorkAreas.h"

namespace griv::table {
namespace {

// The bytes of the file, or the errno of the step that failed. A pipe or a device
// put in the file's place since the existence test is refused without waiting.
int readWhole(const std::string& name, std::string& bytes) {
    int error = 0;
    const runtime::FileDescriptor file = runtime::openRegularFile(name, O_RDONLY, error);
    if (!file) return error;
    return runtime::readToEnd(file.get(), bytes);
}

}  // namespace

bool isFileInWorkingDirectory(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(name), error);
}

std::optional<std::string> readDelimitedFile(runtime::ErrorHandler& errors, const std::string& name) {
    std::string bytes;
    const bool read = retryWhileAsked(
        [&] {
            const int error = readWhole(name, bytes);
            return error == 0 ? FileProblem{} : FileProblem{FileProblem::Kind::Missing, error, "cannot read"};
        },
        [&](const FileProblem& problem) { return errors.handle(failures::openFailure(problem, name)); });
    if (!read) return std::nullopt;
    return bytes;
}

void appendDelimited(WorkAreas& tables, std::string_view fileBytes) {
    const size_t width = tables.fields().empty() ? 0 : static_cast<size_t>(tables.fields().front().width);
    for (std::string& value : firstValuesOfLines(fileBytes, width)) {
        tables.append();
        tables.put(0, Value{std::move(value)});
    }
}

}  // namespace griv::table
