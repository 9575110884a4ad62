/*
 * Precomputes per-entry seat and points terms, so scoring a candidate is a sum of table lookups.
 * Names held by several entries are kept out of those terms and scored through seat marks once all
 * boards are seen. Quality packages a full, uncut score with the unit and number kind used to show
 * it.
 */
#include "pairing/QualityNumber.h"

#include <cstdlib>

namespace griv::pairing {

runtime::Number Quality::number() const {
    // For example, 125 units with a unit of 10 give 12.5, shown with the data's decimals or as a
    // whole number.
    const double value = static_cast<double>(units) / static_cast<double>(unit);
    return decimal ? runtime::Number::withDecimals(value, decimals) : runtime::Number::whole(value);
}

QualityNumber::QualityNumber(const PairingData& data)
    : data_(data),
      boards_(static_cast<std::uint32_t>(data.boardCount())),
      odd_(data.playerCount() % 2 == 1),
      repeatPenalty_(kRepeatPenaltyPoints * data.pointsUnit),
      terms_(data.names.size()),
      sittingOut_(data.names.size()),
      isNamesake_(data.names.size(), 0),
      seatMarks_(data.names.size(), 0) {
    const std::int64_t unit = data.pointsUnit;
    for (PlayerId id = 0; id < data.names.size(); ++id) {
        // Widened to 64 bits before the subtraction, so more second seats than first seats give a
        // negative balance.
        const std::int64_t balance = std::int64_t{data.storedFirst[id]} - data.storedSecond[id];
        Terms& t = terms_[id];
        t.points = data.points[id];
        // The imbalance of a shared name depends on the seats of all its entries together, so its
        // per-board and sitting-out terms are 0 and namesakeSeats adds it.
        if (data.entries[id] > 1) {
            isNamesake_[id] = 1;
            namesakes_.push_back({id, data.entries[id], balance});
            t.firstSeat = t.secondSeat = 0;
            sittingOut_[id] = 0;
        } else {
            // With 3 stored first seats and 1 second, the balance is 2. With a unit of 10 this
            // gives firstSeat 30, secondSeat 10 and sittingOut 20.
            t.firstSeat = unit * magnitude(balance + 1);
            t.secondSeat = unit * magnitude(balance - 1);
            sittingOut_[id] = unit * magnitude(balance);
        }
    }
}

std::int64_t QualityNumber::namesakeSeats() const {
    // Equal names share one seat mark, as they share one entry of every count.
    std::int64_t sum = 0;
    for (const Namesake& n : namesakes_) {
        // Reading the mark also clears it; every return of scoreBoards<true> calls this, so the
        // next candidate starts with no marks.
        const std::uint8_t marks = seatMarks_[n.id];
        seatMarks_[n.id] = 0;
        const std::int64_t first = marks & 1;
        const std::int64_t second = marks >> 1;
        // Marks 3 means both seats, which cancel. With a stored balance of -1 and mark 1, the
        // magnitude is 0.
        sum += n.entries * data_.pointsUnit * magnitude(n.storedBalance + first - second);
    }
    return sum;
}

Quality QualityNumber::quality(const PlayerId* order) const {
    Quality q;
    // With INT64_MAX as the bound the sum is never cut short, so the units are the whole quality.
    q.units = score(order, INT64_MAX);
    q.unit = data_.pointsUnit;
    q.decimals = data_.pointsDecimals;
    // Only the 2 * boards seated ids are checked, so an odd entry who sits out does not decide the
    // kind.
    for (std::uint32_t i = 0; i < 2 * boards_; ++i) q.decimal = q.decimal || data_.hasGames[order[i]] != 0;
    return q;
}

}  // namespace griv::pairing
