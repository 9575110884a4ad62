// The record list to file: for every record the walk visits, CR LF, the deletion
// flag, and each value's text followed by a blank; after the last one 0x1A.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime/Number.h"
#include "platform/table/DbfFormat.h"
#include "platform/table/EngineFailures.h"
#include "platform/table/OpenTable.h"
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

// Opens the report file for writing, emptied; -1 with the problem when it cannot.
int openReport(const std::string& fileName, FileProblem& problem) {
    const int descriptor = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        problem = FileProblem{FileProblem::Kind::Create, errno, "cannot create the report"};
        return -1;
    }
    // A file that another program holds stays as it was.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        problem = FileProblem{FileProblem::Kind::Held, errno, "held by another program"};
        ::close(descriptor);
        return -1;
    }
    if (::ftruncate(descriptor, 0) != 0) {
        problem = FileProblem{FileProblem::Kind::Create, errno, "cannot empty the report"};
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

int writeWhole(int descriptor, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

}  // namespace

void WorkAreas::listToFile(const std::vector<ValueFunction>& values, const std::string& fileName) {
    int descriptor = -1;
    for (;;) {
        FileProblem problem;
        descriptor = openReport(fileName, problem);
        if (descriptor >= 0) break;
        // "Default": the listing runs but writes nowhere; the old file stays.
        if (report(failures::createFailure(problem, fileName, failures::kReportCreateError)) !=
            runtime::Recovery::Retry) {
            break;
        }
    }
    std::string bytes;
    forEach([&] {
        bytes += "\r\n";
        bytes.push_back(isDeleted() ? dbf::kDeletedFlag : dbf::kLiveFlag);
        for (const ValueFunction& value : values) {
            appendValueText(bytes, value());
            bytes.push_back(' ');
        }
    });
    bytes.push_back(static_cast<char>(dbf::kEndOfFile));
    if (descriptor < 0) return;
    for (;;) {
        const int error = writeWhole(descriptor, bytes);
        if (error == 0) break;
        const FileProblem problem{FileProblem::Kind::Write, error, "cannot write the report"};
        if (report(failures::writeFailure(problem, fileName)) != runtime::Recovery::Retry) break;
        ::ftruncate(descriptor, 0);
        ::lseek(descriptor, 0, SEEK_SET);
    }
    ::close(descriptor);
}

}  // namespace griv::table
