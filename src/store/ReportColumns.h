#pragma once
// The values each report lists per record, in their order on the line; each reads
// its field of the current record when the listing reaches it.

#include <vector>

#include "platform/table/WorkAreas.h"

namespace griv::store {

// giocatori.txt: nominativo.
std::vector<table::ValueFunction> registerReportColumns(table::WorkAreas& tables);
// scheda.txt and partite.txt: giocat1, giocat2, risult1, risult2, turno.
std::vector<table::ValueFunction> gamesReportColumns(table::WorkAreas& tables);
// classifica.txt: giocat, totpunti, buchholz.
std::vector<table::ValueFunction> standingsReportColumns(table::WorkAreas& tables);

}  // namespace griv::store
