#include "standings/StandingsComputation.h"

#include "platform/runtime/Number.h"
#include "store/NameIndex.h"

namespace griv::standings {
namespace {

using store::kNotRegistered;
using store::PlayerId;

// For each id, the opponents (ids, or kNotRegistered) of its games in one seat, in
// record order: compressed rows, `start[id]` to `start[id + 1]` in `opponents`.
struct OpponentLists {
    std::vector<size_t> start;
    std::vector<PlayerId> opponents;

    OpponentLists(size_t players, const std::vector<PlayerId>& own, const std::vector<PlayerId>& other) {
        start.assign(players + 1, 0);
        for (PlayerId id : own) {
            if (id != kNotRegistered) ++start[static_cast<size_t>(id) + 1];
        }
        for (size_t id = 0; id < players; ++id) start[id + 1] += start[id];
        opponents.resize(start.back());
        std::vector<size_t> next(start.begin(), start.end() - 1);
        for (size_t game = 0; game < own.size(); ++game) {
            if (own[game] == kNotRegistered) continue;
            opponents[next[own[game]]++] = other[game];
        }
    }

    bool empty(PlayerId id) const { return start[id] == start[static_cast<size_t>(id) + 1]; }
};

}  // namespace

double storedWithTwoDecimals(double value) { return runtime::roundHalfAway(value, 2); }

std::vector<StandingsRow> computeStandings(const std::vector<std::string>& names,
                                           const std::vector<GameRecord>& games) {
    const store::NameIndex ids(names);
    const size_t players = ids.size();

    std::vector<PlayerId> firstSeat(games.size());
    std::vector<PlayerId> secondSeat(games.size());
    for (size_t game = 0; game < games.size(); ++game) {
        firstSeat[game] = ids.find(games[game].firstPlayer);
        secondSeat[game] = ids.find(games[game].secondPlayer);
    }

    // Points: the first-seat sum and the second-seat sum, each in record order from 0,
    // then their sum; that order fixes the last bit of the stored total.
    std::vector<double> firstSeatSum(players, 0.0);
    std::vector<double> secondSeatSum(players, 0.0);
    for (size_t game = 0; game < games.size(); ++game) {
        if (firstSeat[game] != kNotRegistered) firstSeatSum[firstSeat[game]] += games[game].firstPoints;
        if (secondSeat[game] != kNotRegistered) secondSeatSum[secondSeat[game]] += games[game].secondPoints;
    }
    std::vector<double> storedPoints(players);
    for (size_t id = 0; id < players; ++id) storedPoints[id] = storedWithTwoDecimals(firstSeatSum[id] + secondSeatSum[id]);

    // Buchholz: the first-seat pass adds the second seats' totals, the second-seat pass
    // the first seats'; an unregistered opponent adds 0. Each addition is rounded as
    // the field stores it.
    const OpponentLists asFirst(players, firstSeat, secondSeat);
    const OpponentLists asSecond(players, secondSeat, firstSeat);
    std::vector<double> buchholz(players, 0.0);
    for (size_t id = 0; id < players; ++id) {
        double sum = 0.0;
        for (const OpponentLists* pass : {&asFirst, &asSecond}) {
            for (size_t i = pass->start[id]; i < pass->start[id + 1]; ++i) {
                const PlayerId opponent = pass->opponents[i];
                const double taken = opponent == kNotRegistered ? 0.0 : storedPoints[opponent];
                sum = storedWithTwoDecimals(sum + taken);
            }
        }
        buchholz[id] = sum;
    }

    std::vector<StandingsRow> rows;
    rows.reserve(names.size());
    for (size_t record = 0; record < names.size(); ++record) {
        const PlayerId id = ids.entryIds()[record];
        rows.push_back({names[record], storedPoints[id], buchholz[id], !asFirst.empty(id) || !asSecond.empty(id)});
    }
    return rows;
}

}  // namespace griv::standings
