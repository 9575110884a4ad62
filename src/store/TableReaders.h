#pragma once
// The register and the games read whole, for the operations that compute from
// every record (the pairing, the standings, the duplicate-name warning). Each
// opens its table in the current work area, walks every record in record order,
// marked records included, and closes it.
//
// A field that the table lacks raises 1003 "Variable does not exist", one of the
// other type 1020 "Data type error", at every record; after "Default" it reads
// blank or 0 and the walk goes on.

#include <string>
#include <vector>

namespace griv::table {
class WorkAreas;
}

namespace griv::store {

// nominativo of every record of giocatori.
std::vector<std::string> readRegisterNames(table::WorkAreas& tables);

// One record of partite.
struct GameRecord {
    std::string firstPlayer;   // giocat1, as stored (blanks and case kept)
    std::string secondPlayer;  // giocat2
    double firstPoints = 0;    // risult1: the number its text spells; a game without a result reads 0
    double secondPoints = 0;   // risult2
};

// Every record of partite.
std::vector<GameRecord> readStoredGames(table::WorkAreas& tables);

}  // namespace griv::store
