#include "pairing/PairingTables.h"

#include "platform/table/WorkAreas.h"
#include "store/Schema.h"
#include "store/SortedViews.h"

namespace griv::pairing {

using namespace store::gameField;

PairingInput readPairingInput(table::WorkAreas& tables) {
    PairingInput input;
    tables.open(store::kPlayersTable);
    tables.forEach([&] { input.registerNames.push_back(tables.text(store::playerField::kName)); });
    tables.close();

    tables.open(store::kGamesTable);
    const table::FieldHandle first = tables.field(kFirstPlayer);
    const table::FieldHandle second = tables.field(kSecondPlayer);
    const table::FieldHandle firstPoints = tables.field(kFirstResult);
    const table::FieldHandle secondPoints = tables.field(kSecondResult);
    if (first.position < 0 || second.position < 0 || firstPoints.position < 0 || secondPoints.position < 0) {
        // A table without the fields (or none at all): the reads by name report it.
        tables.forEach([&] {
            input.games.push_back({tables.text(kFirstPlayer), tables.text(kSecondPlayer), tables.number(kFirstResult),
                                   tables.number(kSecondResult)});
        });
    } else {
        tables.forEach([&] {
            input.games.push_back({table::asText(tables.get(first)), table::asText(tables.get(second)),
                                   table::asNumber(tables.get(firstPoints)),
                                   table::asNumber(tables.get(secondPoints))});
        });
    }
    tables.close();
    return input;
}

void appendRound(table::WorkAreas& tables, const PairingData& data, const std::vector<PlayerId>& order) {
    tables.open(store::kGamesTable);
    store::buildSortedView(tables, store::kRoundOrder);
    tables.goBottom();
    const runtime::Number round = tables.number(kRound) + runtime::Number::whole(1);
    tables.close();

    tables.open(store::kGamesTable);
    const std::size_t boards = data.boardCount();
    for (std::size_t i = 0; i < boards; ++i) {
        const PlayerId first = order[i];
        const PlayerId second = order[boards + i];
        tables.append();
        tables.put(kFirstPlayer, data.names[first]);
        tables.put(kSecondPlayer, data.names[second]);
        tables.put(kRound, round);
        tables.put(kPointsTotals, data.pointsTotal(first) + data.pointsTotal(second));
    }
    tables.close();
}

}  // namespace griv::pairing
