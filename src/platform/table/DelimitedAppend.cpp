#include "platform/table/DelimitedAppend.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/Context.h"
#include "platform/table/DelimitedImport.h"
#include "platform/table/EngineFailures.h"
#include "platform/table/WorkAreas.h"

namespace griv::table {
namespace {

// The bytes of the file, or the errno of the step that failed.
int readWhole(const std::string& name, std::string& bytes) {
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return errno;
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(descriptor);
            return error;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(descriptor);
    return 0;
}

}  // namespace

bool isFileInWorkingDirectory(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(name), error);
}

std::optional<std::string> readDelimitedFile(Context& context, const std::string& name) {
    std::string bytes;
    for (;;) {
        const int error = readWhole(name, bytes);
        if (error == 0) return bytes;
        FileProblem problem;
        problem.kind = FileProblem::Kind::Missing;
        problem.osCode = error;
        if (context.fail(failures::openFailure(problem, name)) != runtime::Recovery::Retry) return std::nullopt;
    }
}

void appendDelimited(WorkAreas& tables, std::string_view fileBytes) {
    const size_t width = tables.fields().empty() ? 0 : static_cast<size_t>(tables.fields().front().width);
    for (std::string& value : firstValuesOfLines(fileBytes, width)) {
        tables.append();
        tables.put(0, Value{std::move(value)});
    }
}

}  // namespace griv::table
