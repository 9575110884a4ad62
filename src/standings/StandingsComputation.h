#pragma once
// The standings computation: every registered player's points total and Buchholz,
// from the register's names and the stored games, with no table and no screen.
//
// The result is, record for record, what the standings operation's own table
// steps leave in `classifica`, in time that grows with players plus games instead
// of their product. How FCLASSIFICA uses it in place of those steps:
//
//   name list (read `giocatori` in record order)     -> `names`
//   points walks over `partite` (two per name)      -> one walk that reads `games`
//   append one record per name, write giocat and
//   totpunti                                        -> StandingsRow::name, ::points
//   Buchholz pass for the first seat, then for the
//   second seat (filter, locate, add, write)        -> StandingsRow::buchholz, written
//                                                      only when ::buchholzWritten
//   index build, view and report                    -> unchanged, over the table
//
// Rules kept from the table steps:
// - Names compare exactly, all bytes. Namesakes in the register each get a record
//   with the points of every game bearing the name, and the same Buchholz.
// - Every game counts: one without a result adds 0 points but still adds the
//   opponents' totals; a pair played twice counts twice.
// - An opponent who is not in the register has no record: the locate finds none and
//   adds 0. The game's result still counts for the registered player.
// - The totals that the Buchholz adds are the ones stored in `totpunti`, that is
//   rounded half away from zero to 2 decimals; the Buchholz is written back to its
//   field after every addition, so it is rounded to 2 decimals at each step. The
//   sums here run in the same order as the table steps, so the values are the same
//   to the last bit.
// - A record whose player has no game is never written by the Buchholz passes: its
//   `buchholz` stays blank in the file (it reads 0).
//
// Values too large for the fields (10 places with 2 decimals) are not looked at here;
// the field write of the caller reports them.

#include <string>
#include <vector>

#include "store/TableReaders.h"

namespace griv::standings {

using store::GameRecord;

// One record of `classifica`, as the table steps leave it.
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
