#include "pairing/PairingLog.h"

#include <cstdio>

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
    // earlier lines; it is ignored, as the search must go on regardless.
    std::FILE* file = std::fopen(path_.c_str(), "ab");
    if (file == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

}  // namespace griv::pairing
