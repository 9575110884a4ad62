#pragma once
// The pairing search's two passes over the tables: reading the register and the
// games at its start, appending the accepted round at its end.

#include <vector>

#include "pairing/PairingData.h"

namespace griv::table {
class WorkAreas;
}

namespace griv::pairing {

// nominativo of every record of giocatori, then every record of partite
// (store/TableReaders.h); each table opened for its pass and closed after it.
PairingInput readPairingInput(table::WorkAreas& tables);

// The highest turno of partite plus 1 (through the temporary index on the round),
// then one record per board of `order`: giocat1, giocat2, turno and totpunti, the
// points totals of the two as loaded; the results stay blank.
void appendRound(table::WorkAreas& tables, const PairingData& data, const std::vector<PlayerId>& order);

}  // namespace griv::pairing
