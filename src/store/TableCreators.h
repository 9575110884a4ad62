#pragma once
// The creators of the players table and the games table.

#include "store/Schema.h"

namespace griv {
struct Context;

// Each replaces its table's file by a new empty one; any previous content is lost.
void FCREAARCHIVIOGIOCATORI(Context& context);  // giocatori: nominativo C 20
void FCREAARCHIVIOPARTITE(Context& context);    // partite: giocat1, giocat2, risult1, risult2, turno, totpunti

}  // namespace griv
