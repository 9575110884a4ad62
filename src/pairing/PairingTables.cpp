#include "pairing/PairingTables.h"

#include "platform/table/WorkAreas.h"

namespace griv::pairing {

PairingInput readPairingInput(table::WorkAreas& tables) {
    PairingInput input;
    tables.open("giocatori");
    tables.forEach([&] { input.registerNames.push_back(tables.text("nominativo")); });
    tables.close();

    tables.open("partite");
    const int first = tables.fieldIndex("giocat1");
    const int second = tables.fieldIndex("giocat2");
    const int firstPoints = tables.fieldIndex("risult1");
    const int secondPoints = tables.fieldIndex("risult2");
    if (first < 0 || second < 0 || firstPoints < 0 || secondPoints < 0) {
        // A table without the fields (or none at all): the reads by name report it.
        tables.forEach([&] {
            input.games.push_back({tables.text("giocat1"), tables.text("giocat2"), tables.number("risult1"),
                                   tables.number("risult2")});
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
    tables.open("partite");
    tables.buildIndex("temp", "field->turno", [&] { return table::Value(tables.number("turno")); });
    tables.goBottom();
    const runtime::Number round = tables.number("turno") + runtime::Number::whole(1);
    tables.close();

    tables.open("partite");
    const std::size_t boards = data.boardCount();
    for (std::size_t i = 0; i < boards; ++i) {
        const PlayerId first = order[i];
        const PlayerId second = order[boards + i];
        tables.append();
        tables.put("giocat1", data.names[first]);
        tables.put("giocat2", data.names[second]);
        tables.put("turno", round);
        tables.put("totpunti", data.pointsTotal(first) + data.pointsTotal(second));
    }
    tables.close();
}

}  // namespace griv::pairing
