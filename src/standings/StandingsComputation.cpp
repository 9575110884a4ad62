#include "standings/StandingsComputation.h"

#include <string_view>
#include <unordered_map>

#include "platform/runtime/Number.h"

namespace griv::standings {
namespace {

constexpr int kNotRegistered = -1;

// Player ids: one per distinct registered name, 0 upwards in order of first
// appearance; namesakes share an id.
struct PlayerIds {
    std::unordered_map<std::string_view, int> byName;  // views into the caller's names
    std::vector<int> ofRecord;                         // id of each register record
    int count = 0;

    explicit PlayerIds(const std::vector<std::string>& names) {
        byName.reserve(names.size());
        ofRecord.reserve(names.size());
        for (const std::string& name : names) {
            const auto [entry, added] = byName.try_emplace(name, count);
            if (added) ++count;
            ofRecord.push_back(entry->second);
        }
    }

    int find(const std::string& name) const {
        const auto entry = byName.find(name);
        return entry == byName.end() ? kNotRegistered : entry->second;
    }
};

// For each id, the opponents (ids, or kNotRegistered) of its games in one seat, in
// record order: compressed rows, `start[id]` to `start[id + 1]` in `opponents`.
struct OpponentLists {
    std::vector<int> start;
    std::vector<int> opponents;

    OpponentLists(int players, const std::vector<int>& own, const std::vector<int>& other) {
        start.assign(static_cast<size_t>(players) + 1, 0);
        for (int id : own) {
            if (id != kNotRegistered) ++start[static_cast<size_t>(id) + 1];
        }
        for (size_t id = 0; id < static_cast<size_t>(players); ++id) start[id + 1] += start[id];
        opponents.resize(static_cast<size_t>(start.back()));
        std::vector<int> next(start.begin(), start.end() - 1);
        for (size_t game = 0; game < own.size(); ++game) {
            if (own[game] == kNotRegistered) continue;
            opponents[static_cast<size_t>(next[static_cast<size_t>(own[game])]++)] = other[game];
        }
    }

    bool empty(int id) const { return start[static_cast<size_t>(id)] == start[static_cast<size_t>(id) + 1]; }
};

}  // namespace

double storedWithTwoDecimals(double value) { return runtime::roundHalfAway(value, 2); }

std::vector<StandingsRow> computeStandings(const std::vector<std::string>& names,
                                           const std::vector<GameRecord>& games) {
    const PlayerIds ids(names);
    const auto players = static_cast<size_t>(ids.count);

    std::vector<int> firstSeat(games.size());
    std::vector<int> secondSeat(games.size());
    for (size_t game = 0; game < games.size(); ++game) {
        firstSeat[game] = ids.find(games[game].firstSeat);
        secondSeat[game] = ids.find(games[game].secondSeat);
    }

    // Points: the first-seat sum and the second-seat sum, each in record order from 0,
    // then their sum; that order fixes the last bit of the stored total.
    std::vector<double> firstSeatSum(players, 0.0);
    std::vector<double> secondSeatSum(players, 0.0);
    for (size_t game = 0; game < games.size(); ++game) {
        if (firstSeat[game] != kNotRegistered) firstSeatSum[static_cast<size_t>(firstSeat[game])] += games[game].firstScore;
        if (secondSeat[game] != kNotRegistered) secondSeatSum[static_cast<size_t>(secondSeat[game])] += games[game].secondScore;
    }
    std::vector<double> storedPoints(players);
    for (size_t id = 0; id < players; ++id) storedPoints[id] = storedWithTwoDecimals(firstSeatSum[id] + secondSeatSum[id]);

    // Buchholz: the first-seat pass adds the second seats' totals, the second-seat pass
    // the first seats'; an unregistered opponent adds 0. Each addition is rounded as
    // the field stores it.
    const OpponentLists asFirst(ids.count, firstSeat, secondSeat);
    const OpponentLists asSecond(ids.count, secondSeat, firstSeat);
    std::vector<double> buchholz(players, 0.0);
    for (size_t id = 0; id < players; ++id) {
        double sum = 0.0;
        for (const OpponentLists* pass : {&asFirst, &asSecond}) {
            for (int i = pass->start[id]; i < pass->start[id + 1]; ++i) {
                const int opponent = pass->opponents[static_cast<size_t>(i)];
                const double taken = opponent == kNotRegistered ? 0.0 : storedPoints[static_cast<size_t>(opponent)];
                sum = storedWithTwoDecimals(sum + taken);
            }
        }
        buchholz[id] = sum;
    }

    std::vector<StandingsRow> rows;
    rows.reserve(names.size());
    for (size_t record = 0; record < names.size(); ++record) {
        const int id = ids.ofRecord[record];
        const auto at = static_cast<size_t>(id);
        rows.push_back({names[record], storedPoints[at], buchholz[at], !asFirst.empty(id) || !asSecond.empty(id)});
    }
    return rows;
}

}  // namespace griv::standings
