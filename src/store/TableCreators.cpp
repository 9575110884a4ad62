/*
 * Creates the players table and the games table, each by handing its name and the schema's field
 * list to the work areas.
 */
#include "store/TableCreators.h"

#include "platform/Context.h"

namespace griv {

void FCREAARCHIVIOGIOCATORI(Context& context) {
    GRIV_FRAME(context, "FCREAARCHIVIOGIOCATORI");
    context.tables.create(store::kPlayersTable, store::playersFields());
}

void FCREAARCHIVIOPARTITE(Context& context) {
    GRIV_FRAME(context, "FCREAARCHIVIOPARTITE");
    context.tables.create(store::kGamesTable, store::gamesFields());
}

}  // namespace griv
