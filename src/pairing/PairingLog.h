#pragma once
// The pairing log "log.txt": every improvement of every search, appended.
//
// An improvement adds: CR LF, the heading "Qualita'del turno:  " with the quality
// as trimmed number text of its kind, the time and the date, CR LF; then per board
// CR LF and the two names (40 characters, blanks kept); then CR LF and 80 "=".
// The end of a search adds CR LF. The file is only ever appended to; a failed
// write is cut off again and otherwise ignored, and the search goes on. A link
// under the name, symbolic or hard, is never written through.

#include <string>
#include <string_view>

#include "pairing/PairingData.h"
#include "platform/runtime/Number.h"

namespace griv::pairing {

inline constexpr std::string_view kPairingLogFile = "log.txt";

// The bytes one improvement adds to the log.
std::string improvementText(const runtime::Number& quality, std::string_view timeOfDay, std::string_view date,
                            const PairingData& data, const PlayerId* order);

class PairingLog {
public:
    explicit PairingLog(std::string path = std::string(kPairingLogFile)) : path_(std::move(path)) {}
    void improvement(const runtime::Number& quality, std::string_view timeOfDay, std::string_view date,
                     const PairingData& data, const PlayerId* order);
    void endOfSearch();

private:
    void append(std::string_view bytes);
    std::string path_;
};

}  // namespace griv::pairing
