#pragma once
// The pairing data: what the search loads once from the register and the stored
// games, turned into small integer ids so that nothing in a generation touches a
// text.
//
// Names are the 20-character blank-padded names as stored, compared exactly.
// Equal names share one id: their points and seats are counted together.
//
// Points count as whole numbers of a unit, a power of ten of a point: tenths when
// every stored result has at most one decimal (the tables this system writes), the
// finer unit that the results need otherwise, down to a millionth. So every total
// and every sum of the search is exact.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Number.h"
#include "store/NameIndex.h"
#include "store/TableReaders.h"

namespace griv::pairing {

// A distinct register name: 0 to the number of distinct names - 1.
using store::PlayerId;

// The most decimals of a point that the totals keep; a result that spells more is
// rounded half away from zero to them.
inline constexpr int kMostPointsDecimals = 6;
// A points total counts at most this many points either way, so that no sum of
// the search can overflow; far beyond what `totpunti` holds.
inline constexpr std::int64_t kMostPoints = 1'000'000;

// What the loading reads from the two tables.
struct PairingInput {
    std::vector<std::string> registerNames;  // nominativo of every record of giocatori, in record order
    std::vector<store::GameRecord> games;    // every record of partite, in record order
};

// Which pairs of ids have met, in either seat order: one bit per ordered pair.
class PlayedPairs {
public:
    PlayedPairs() = default;
    explicit PlayedPairs(std::size_t players);
    void mark(PlayerId a, PlayerId b);  // both orders
    bool played(PlayerId a, PlayerId b) const {
        return (bits_[a * stride_ + (b >> 6)] >> (b & 63)) & 1u;
    }

private:
    std::size_t stride_ = 0;           // 64-bit words per row
    std::vector<std::uint64_t> bits_;  // row a, bit b: a and b have a stored game
};

struct PairingData {
    std::vector<std::string> names;         // by id: the name as stored
    std::vector<PlayerId> registerOrder;    // the id of every register entry, in record order
    std::vector<std::uint32_t> entries;     // by id: register entries with this name (1 unless namesakes)
    PlayedPairs played;
    int pointsDecimals = 1;                  // of the unit: 1 for tenths
    std::int64_t pointsUnit = 10;            // units in a point: 10 to the pointsDecimals
    std::vector<std::int64_t> points;        // by id: points total in units
    std::vector<std::uint8_t> hasGames;      // by id: 1 once a stored game names the player (his total has decimals)
    std::vector<std::int32_t> storedFirst;   // by id: stored games in the first seat
    std::vector<std::int32_t> storedSecond;  // by id: stored games in the second seat
    std::size_t unregisteredNames = 0;       // seats of stored games whose name is not in the register (ignored)
    bool namesakes = false;                  // some name stands more than once in the register

    std::size_t playerCount() const { return registerOrder.size(); }  // n
    std::size_t boardCount() const { return registerOrder.size() / 2; }
    // The points total as the system's number: the whole 0 without games, with the
    // unit's decimals with (one for the tables this system writes).
    runtime::Number pointsTotal(PlayerId id) const;
    // The two totals added, as `totpunti` of a new board stores them.
    runtime::Number pointsTotals(PlayerId first, PlayerId second) const;
};

// Called for i = 1 to n - 1 while the played pairs are set up (the progress line).
using LoadingProgress = std::function<void(int player, int players)>;

// Builds the pairing data. A stored game may name a player who is not in the
// register: the registered player of that game still gets its points and seat,
// the other name is counted in unregisteredNames and otherwise ignored.
PairingData loadPairingData(const PairingInput& input, const LoadingProgress& progress = {});

}  // namespace griv::pairing
