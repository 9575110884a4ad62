// The record list to file: for every record the walk visits, CR LF, the deletion
// flag, and each value's text followed by a blank; after the last one 0x1A.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime/FileDescriptor.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/WholeTransfers.h"
#include "platform/table/DbfFormat.h"
#include "platform/table/EngineFailures.h"
#include "platform/table/FileBytes.h"
#include "platform/table/OpenTable.h"
#include "platform/table/Retrying.h"
#include "platform/table/WorkAreas.h"

namespace griv::table {
namespace {

void appendValueText(std::string& line, const Value& value) {
    if (isText(value)) {
        line += asText(value);
    } else {
        line += runtime::numberText(asNumber(value));
    }
}

// Opens the report file for writing, emptied. The file is the engine's own: a
// link planted under its name is not followed, a pipe or a device is refused
// without waiting, and a file that another program holds stays as it was.
FileProblem openReport(const std::string& fileName, runtime::FileDescriptor& file) {
    int error = 0;
    file = runtime::openRegularFile(fileName, O_WRONLY | O_CREAT | O_NOFOLLOW, error);
    if (!file) return FileProblem{FileProblem::Kind::Create, error, "cannot create the report"};
    if (const int locked = runtime::lockExclusively(file.get()); locked != 0) {
        file.close();
        return FileProblem{FileProblem::Kind::Held, locked, "held by another program"};
    }
    if (::ftruncate(file.get(), 0) != 0) {
        const int cut = errno;
        file.close();
        return FileProblem{FileProblem::Kind::Create, cut, "cannot empty the report"};
    }
    return {};
}

}  // namespace

void WorkAreas::listToFile(const std::vector<ValueFunction>& values, const std::string& fileName) {
    // "Default": the listing runs but writes nowhere; the old file stays.
    runtime::FileDescriptor file;
    retryWhileAsked([&] { return openReport(fileName, file); },
                    [&](const FileProblem& problem) {
                        return report(failures::createFailure(problem, fileName, failures::kReportCreateError));
                    });
    std::string bytes;
    forEach([&] {
        bytes += "\r\n";
        bytes.push_back(isDeleted() ? dbf::kDeletedFlag : dbf::kLiveFlag);
        for (const ValueFunction& value : values) {
            appendValueText(bytes, value());
            bytes.push_back(' ');
        }
    });
    bytes.push_back(static_cast<char>(kEndOfFileMark));
    if (!file) return;
    writeRetrying(fileName, [&] {
        // Every try writes the whole file from its start.
        int error = ::ftruncate(file.get(), 0) == 0 ? 0 : errno;
        if (error == 0) error = runtime::writeAllAt(file.get(), bytes, 0);
        return error == 0 ? FileProblem{} : FileProblem{FileProblem::Kind::Write, error, "cannot write the report"};
    });
}

}  // namespace griv::table
