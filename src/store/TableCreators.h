#pragma once
// The creators of the players table and the games table.

#include <string_view>

#include "store/Schema.h"

namespace griv {
struct Context;

namespace store {
// The question before both tables are created anew (new archives, random players).
inline constexpr std::string_view kNewArchivesQuestion =
    "L'operazione CANCELLA tutti i giocatori e gli altri archivi. Sei sicuro?";
}  // namespace store

// Each replaces its table's file by a new empty one; any previous content is lost.
void FCREAARCHIVIOGIOCATORI(Context& context);  // giocatori: nominativo C 20
void FCREAARCHIVIOPARTITE(Context& context);    // partite: giocat1, giocat2, risult1, risult2, turno, totpunti

}  // namespace griv
