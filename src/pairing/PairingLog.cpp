#include "pairing/PairingLog.h"

#include <fcntl.h>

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
    // device under the name is refused without waiting, and a link is not followed.
    int error = 0;
    const runtime::FileDescriptor file =
        runtime::openRegularFile(path_, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, error);
    if (file) runtime::writeAll(file.get(), bytes);
}

}  // namespace griv::pairing
