// The record list to file: for every record the walk visits, CR LF, the deletion
// flag, and each value's text followed by a blank; after the last one 0x1A.

#include <fcntl.h>

#include <cerrno>

#include "platform/runtime/FileDescriptor.h"
#include "platform/runtime/FileReplacement.h"
#include "platform/runtime/Number.h"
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

// Checks that the report may be replaced, before the listing runs. The file is the
// engine's own: a link planted under its name is refused, and so is a pipe or a
// device, without waiting; an old file must be writable and free, and stays locked
// (in `existing`) until the new one has taken its place.
FileProblem checkReport(const std::string& fileName, runtime::FileDescriptor& existing) {
    int error = 0;
    existing = runtime::openRegularFile(fileName, O_WRONLY | O_NOFOLLOW, error);
    if (!existing) {
        if (error == ENOENT) return {};
        return FileProblem{FileProblem::Kind::Create, error, "cannot create the report"};
    }
    if (const int locked = runtime::lockExclusively(existing.get()); locked != 0) {
        existing.close();
        return FileProblem{FileProblem::Kind::Held, locked, "held by another program"};
    }
    return {};
}

// Writes the whole report beside the old one and renames it over it, keeping the
// old file's mode; in a directory that takes no side file, over the old file in
// place. Where neither can take the report, it is a create error; a write that
// fails once a file took it, a write error.
FileProblem replaceReport(const std::string& fileName, const runtime::FileDescriptor& existing,
                          const std::string& bytes) {
    const runtime::Replacement replaced = runtime::replaceOrWriteInPlace(fileName, existing, bytes);
    if (replaced.done()) return {};
    if (replaced.nothingMade()) return FileProblem{FileProblem::Kind::Create, replaced.error, "cannot make the report"};
    return FileProblem{FileProblem::Kind::Write, replaced.error, "cannot write the report"};
}

}  // namespace

bool WorkAreas::listToFile(const std::vector<ValueFunction>& values, const std::string& fileName) {
    // "Default": the listing runs but writes nowhere; the old file stays as it was.
    runtime::FileDescriptor existing;
    const auto askCreate = [&](const FileProblem& problem) {
        return report(failures::createFailure(problem, fileName, failures::kReportCreateError));
    };
    const bool mayWrite = retryWhileAsked([&] { return checkReport(fileName, existing); }, askCreate);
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
    if (!mayWrite) return false;
    return retryWhileAsked([&] { return replaceReport(fileName, existing, bytes); },
                           [&](const FileProblem& problem) {
                               if (problem.kind == FileProblem::Kind::Create) return askCreate(problem);
                               return report(failures::writeFailure(problem, fileName));
                           });
}

}  // namespace griv::table
