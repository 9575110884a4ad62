#include "store/TableCreators.h"

#include "platform/Context.h"

namespace griv {
namespace store {

std::vector<table::FieldDefinition> playersFields() { return {{"nominativo", 'C', 20, 0}}; }

std::vector<table::FieldDefinition> gamesFields() {
    return {
        {"giocat1", 'C', 20, 0},   // player in the first seat
        {"giocat2", 'C', 20, 0},   // player in the second seat
        {"risult1", 'N', 4, 1},    // points of the first-seat player
        {"risult2", 'N', 4, 1},    // points of the second-seat player
        {"turno", 'N', 3, 0},      // round number, from 1
        {"totpunti", 'N', 6, 2},   // the two players' points totals when the round was paired
    };
}

}  // namespace store

void FCREAARCHIVIOGIOCATORI(Context& context) {
    GRIV_FRAME(context, "FCREAARCHIVIOGIOCATORI");
    context.tables.create(store::kPlayersTable, store::playersFields());
}

void FCREAARCHIVIOPARTITE(Context& context) {
    GRIV_FRAME(context, "FCREAARCHIVIOPARTITE");
    context.tables.create(store::kGamesTable, store::gamesFields());
}

}  // namespace griv
