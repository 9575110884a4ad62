#pragma once
// The standings computation: every registered player's points total and Buchholz,
// from the register's names and the stored games, with no table and no screen.
//
// Each distinct name becomes a small id once, and the games are grouped by id, so
// the time grows with players plus games, not with their product. FCLASSIFICA
// writes the rows into `classifica`; tests/reference/ holds a step-by-step
// computation through the table engine that the equivalence test holds it to.
//
// Rules:
// - Names compare exactly, all bytes. Namesakes in the register each get a record
//   with the points of every game bearing the name, and the same Buchholz.
// - Every game counts: one without a result adds 0 points but still adds the
//   opponent's total; a pair played twice counts twice.
// - An opponent who is not in the register adds 0 to the Buchholz; the game's
//   result still counts for the registered player.
// - Points: the player's first-seat results and second-seat results, each summed
//   in record order, then added, and rounded half away from zero to 2 decimals, the
//   value `totpunti` stores.
// - Buchholz: the stored totals of the opponents of the player's first-seat games,
//   then of the second-seat games, each in record order; the sum is rounded to 2
//   decimals after every addition, as the field holds it. With that order and
//   rounding the values match the step-by-step computation to the last bit.
// - A player without games has no Buchholz: the record's `buchholz` stays blank in
//   the file (it reads 0).
//
// Values too large for the fields (10 places with 2 decimals) are not looked at here;
// the field write of the caller reports them.

#include <string>
#include <vector>

#include "store/TableReaders.h"

namespace griv::standings {

using store::GameRecord;

// One record of `classifica`: the values FCLASSIFICA writes into it.
struct StandingsRow {
    std::string name;              // giocat
    double points = 0;             // totpunti as stored: 2 decimals
    double buchholz = 0;           // buchholz as stored: 2 decimals; 0 while never written
    bool buchholzWritten = false;  // false: the field keeps its blanks
};

// `names`: `nominativo` of every record of `giocatori`, in record order.
// `games`: every record of `partite`, in record order.
// Returns one row per name, in the same order (the order of the appends).
std::vector<StandingsRow> computeStandings(const std::vector<std::string>& names,
                                           const std::vector<GameRecord>& games);

// The value a field of 2 decimals holds after a write of `value`.
double storedWithTwoDecimals(double value);

}  // namespace griv::standings
