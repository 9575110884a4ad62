#include "pairing/PairingLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/FileDescriptor.h"
#include "platform/runtime/WholeTransfers.h"

namespace griv::pairing {
namespace {
constexpr std::string_view kLineBreak = "\r\n";
}

std::string improvementText(const runtime::Number& quality, std::string_view timeOfDay, std::string_view date,
                            const PairingData& data, const PlayerId* order) {
    std::string text;
    text += kLineBreak;
    text += "Qualita'del turno:  ";
    text += runtime::trimmedNumberText(quality);
    text += " trovato alle ore ";
    text += timeOfDay;
    text += " del ";
    text += date;
    text += kLineBreak;
    const std::size_t boards = data.boardCount();
    for (std::size_t i = 0; i < boards; ++i) {
        text += kLineBreak;
        text += data.names[order[i]];
        text += data.names[order[boards + i]];
    }
    text += kLineBreak;
    text += std::string(80, '=');
    return text;
}

void PairingLog::improvement(const runtime::Number& quality, std::string_view timeOfDay, std::string_view date,
                             const PairingData& data, const PlayerId* order) {
    append(improvementText(quality, timeOfDay, date, data, order));
}

void PairingLog::endOfSearch() { append(kLineBreak); }

void PairingLog::append(std::string_view bytes) {
    // Appending never rewrites what the file already holds, so a failure cannot cost
    // earlier lines; it is ignored, as the search must go on regardless. A pipe or a
    // device under the name is refused without waiting; a link is not followed, and
    // a file with a second name (a hard link, perhaps to a file outside the
    // directory) is left alone the same way.
    int error = 0;
    const runtime::FileDescriptor file =
        runtime::openRegularFile(path_, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, error);
    if (!file) return;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || status.st_nlink > 1) return;
    if (runtime::writeAll(file.get(), bytes) == 0) return;
    // A write that stopped halfway (a full disk, a size limit) is cut off again, so
    // the log ends where it ended before. Should the cut fail too, the torn piece
    // stays: the log is never read back, and the search goes on all the same.
    [[maybe_unused]] const int cut = ::ftruncate(file.get(), status.st_size);
}

}  // namespace griv::pairing
