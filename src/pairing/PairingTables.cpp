/*
 * Moves the pairing search's data in and out of the tables: at the start it reads the register
 * names and the stored games into one input, and at the end it writes the accepted round into the
 * games table.
 */
#include "pairing/PairingTables.h"

#include "platform/table/WorkAreas.h"
#include "store/Schema.h"
#include "store/SortedViews.h"
#include "store/TableReaders.h"

namespace griv::pairing {

using namespace store::gameField;

PairingInput readPairingInput(table::WorkAreas& tables) {
    PairingInput input;
    input.registerNames = store::readRegisterNames(tables);
    input.games = store::readStoredGames(tables);
    return input;
}

void appendRound(table::WorkAreas& tables, const PairingData& data, const std::vector<PlayerId>& order) {
    tables.open(store::kGamesTable);
    // The sorted view puts the highest round last, so the bottom record gives the round to follow.
    store::buildSortedView(tables, store::kRoundOrder);
    tables.goBottom();
    const runtime::Number round = tables.number(kRound) + runtime::Number::whole(1);
    tables.close();

    // The table is opened again for the appends, after the sorted pass is closed.
    tables.open(store::kGamesTable);
    const std::size_t boards = data.boardCount();
    for (std::size_t i = 0; i < boards; ++i) {
        // Board i puts order[i] in the first seat against order[boards + i], the same split the
        // quality uses. With 5 entries there are 2 boards, 0 against 2 and 1 against 3, and entry
        // 4 gets no record.
        const PlayerId first = order[i];
        const PlayerId second = order[boards + i];
        tables.append();
        tables.put(kFirstPlayer, data.names[first]);
        tables.put(kSecondPlayer, data.names[second]);
        tables.put(kRound, round);
        tables.put(kPointsTotals, data.pointsTotals(first, second));
    }
    tables.close();
}

}  // namespace griv::pairing
