#include "platform/table/DelimitedAppend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <new>

#include "platform/Context.h"
#include "platform/runtime/MemoryLimit.h"
#include "platform/table/DelimitedImport.h"
#include "platform/table/EngineFailures.h"
#include "platform/table/WorkAreas.h"

namespace griv::table {
namespace {

// The bytes of the file; a file that cannot be opened or read is Missing with the
// system's code, one that cannot be held in memory TooLarge.
FileProblem readWhole(const std::string& name, std::string& bytes) {
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return {FileProblem::Kind::Missing, errno, "cannot open the file"};
    bytes.clear();
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && !runtime::fitsInMemory(static_cast<std::uint64_t>(status.st_size))) {
        ::close(descriptor);
        return {FileProblem::Kind::TooLarge, EFBIG, "larger than memory"};
    }
    FileProblem problem;
    try {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
            if (got == 0) break;
            if (got < 0) {
                if (errno == EINTR) continue;
                problem = {FileProblem::Kind::Missing, errno, "cannot read the file"};
                break;
            }
            bytes.append(buffer, static_cast<size_t>(got));
        }
    } catch (const std::bad_alloc&) {
        problem = {FileProblem::Kind::TooLarge, ENOMEM, "no memory for the file"};
        std::string().swap(bytes);
    }
    ::close(descriptor);
    return problem;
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
        const FileProblem problem = readWhole(name, bytes);
        if (!problem) return bytes;
        if (context.fail(failures::openFailure(problem, name)) != runtime::Recovery::Retry) return std::nullopt;
    }
}

void appendDelimited(WorkAreas& tables, std::string_view fileBytes, std::string_view firstFieldName) {
    const size_t width = tables.fields().empty() ? 0 : static_cast<size_t>(tables.fields().front().width);
    const FieldHandle firstField{0, std::string(firstFieldName)};
    for (std::string& value : firstValuesOfLines(fileBytes, width)) {
        tables.append();
        tables.put(firstField, Value{std::move(value)});
    }
}

}  // namespace griv::table
