#pragma once
// The record structures of the tournament's tables and the creators of the
// players table and the games table.

#include <vector>

#include "platform/table/WorkAreas.h"

namespace griv {
struct Context;

// Each replaces its table's file by a new empty one; any previous content is lost.
void FCREAARCHIVIOGIOCATORI(Context& context);  // giocatori: nominativo C 20
void FCREAARCHIVIOPARTITE(Context& context);    // partite: giocat1, giocat2, risult1, risult2, turno, totpunti

}  // namespace griv

namespace griv::store {

inline constexpr const char* kPlayersTable = "giocatori";
inline constexpr const char* kGamesTable = "partite";

std::vector<table::FieldDefinition> playersFields();
std::vector<table::FieldDefinition> gamesFields();

}  // namespace griv::store
