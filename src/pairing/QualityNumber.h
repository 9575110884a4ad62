#pragma once
// The quality number of a candidate round: lower is better.
//
// A candidate order of the n register entries is split into boards: entry i in
// the first seat against entry i + n/2 (fraction dropped) in the second, for the
// n/2 boards; with an odd n the last entry sits out. The quality is the sum of,
// in order of weight:
//   1. the repeat penalty: 1,000,000 once per round as soon as one board repeats
//      a stored pair (in either seat order), however many boards do;
//   2. the seat imbalance: for every register entry, |first seats - second seats|
//      counting the stored games and the seat this candidate gives (none for the
//      one who sits out);
//   3. the points differences: |points of first - points of second| per board.
//
// Values are in the points unit of the data (tenths for the tables this system
// writes), so every sum is exact.

#include <cstdint>
#include <vector>

#include "pairing/PairingData.h"
#include "platform/runtime/Number.h"

namespace griv::pairing {

// The repeat penalty and the best quality before the first candidate, in points.
inline constexpr std::int64_t kRepeatPenaltyPoints = 1'000'000;
inline constexpr std::int64_t kStartingBestPoints = 1'000'000'000'000;

struct Quality {
    std::int64_t units = 0;
    bool decimal = false;   // decimals as soon as a seated player has stored games; otherwise whole
    std::int64_t unit = 10;  // units in a point
    int decimals = 1;        // of the unit

    runtime::Number number() const;
    bool hasRepeat() const { return units >= kRepeatPenaltyPoints * unit; }
};

class QualityNumber {
public:
    explicit QualityNumber(const PairingData& data);

    // The quality in units of `order` (n ids), or a value not below `bound` as
    // soon as the sum reaches it: every term is non-negative, so such a candidate
    // cannot be an improvement and need not be scored to the end.
    std::int64_t score(const PlayerId* order, std::int64_t bound) const;

    // The whole quality with its number kind.
    Quality quality(const PlayerId* order) const;

    // kStartingBestPoints in units: the bound of the first candidate, which is so always kept.
    std::int64_t startingBest() const { return kStartingBestPoints * data_.pointsUnit; }

private:
    template <bool Namesakes>
    std::int64_t scoreBoards(const PlayerId* order, std::int64_t bound) const;
    std::int64_t namesakeSeats() const;  // and clears the seat marks
    static std::int64_t magnitude(std::int64_t x);
    static constexpr std::uint32_t kBoardsPerCheck = 8;

    // Per id, together for locality. For a name held by several entries the seat
    // terms are 0 here and come from namesakeSeats().
    struct Terms {
        std::int64_t points;      // points total, units
        std::int64_t firstSeat;   // units of |stored first + 1 - stored second|
        std::int64_t secondSeat;  // units of |stored first - (stored second + 1)|
    };
    struct Namesake {
        PlayerId id;
        std::int64_t entries;
        std::int64_t storedBalance;  // stored first - stored second
    };

    const PairingData& data_;
    std::uint32_t boards_;
    bool odd_;
    std::int64_t repeatPenalty_;  // in units
    std::vector<Terms> terms_;
    std::vector<std::int64_t> sittingOut_;  // per id: units of |stored first - stored second|
    std::vector<Namesake> namesakes_;
    std::vector<std::uint8_t> isNamesake_;
    // Per id: 1 a first seat, 2 a second seat in the candidate being scored (namesakes only).
    mutable std::vector<std::uint8_t> seatMarks_;
};

inline std::int64_t QualityNumber::magnitude(std::int64_t x) { return x < 0 ? -x : x; }

template <bool Namesakes>
inline std::int64_t QualityNumber::scoreBoards(const PlayerId* order, std::int64_t bound) const {
    const PlayerId* first = order;
    const PlayerId* second = order + boards_;
    // The bound is looked at once per block of boards: a test per board would
    // mispredict at a different board every time.
    auto blockEnd = [this](std::uint32_t start) {
        return start + kBoardsPerCheck < boards_ ? start + kBoardsPerCheck : boards_;
    };

    // 1. Repeat penalty: once, at the first board that repeats a stored pair. Most
    // candidates of a running tournament repeat one, and once the best is below the
    // penalty they are done here.
    const PlayedPairs& played = data_.played;
    bool repeated = false;
    for (std::uint32_t start = 0; start < boards_ && !repeated; start = blockEnd(start)) {
        const std::uint32_t end = blockEnd(start);
        for (std::uint32_t i = start; i < end; ++i) repeated |= played.played(first[i], second[i]);
    }
    std::int64_t total = repeated ? repeatPenalty_ : 0;
    if (total >= bound) return total;

    // 2. Seat imbalance (the one who sits out with his stored games alone) and
    // 3. the points difference of every board.
    const Terms* terms = terms_.data();
    if (odd_) total += sittingOut_[order[2 * boards_]];
    for (std::uint32_t start = 0; start < boards_; start = blockEnd(start)) {
        const std::uint32_t end = blockEnd(start);
        for (std::uint32_t i = start; i < end; ++i) {
            const PlayerId a = first[i];
            const PlayerId b = second[i];
            total += terms[a].firstSeat + terms[b].secondSeat + magnitude(terms[a].points - terms[b].points);
            if constexpr (Namesakes) {
                if (isNamesake_[a]) seatMarks_[a] |= 1;
                if (isNamesake_[b]) seatMarks_[b] |= 2;
            }
        }
        if (total >= bound) {
            if constexpr (Namesakes) namesakeSeats();
            return total;
        }
    }
    if constexpr (Namesakes) total += namesakeSeats();
    return total;
}

inline std::int64_t QualityNumber::score(const PlayerId* order, std::int64_t bound) const {
    return namesakes_.empty() ? scoreBoards<false>(order, bound) : scoreBoards<true>(order, bound);
}

}  // namespace griv::pairing
