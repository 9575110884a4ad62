#include "pairing/PairingTables.h"

#include "platform/table/WorkAreas.h"

namespace griv::pairing {

PairingInput readPairingInput(table::WorkAreas& tables) {
    PairingInput input;
    tables.open("giocatori");
    tables.forEach([&] { input.registerNames.push_back(tables.text("nominativo")); });
    tables.close();

    tables.open("partite");
    const table::FieldHandle first = tables.field("giocat1");
    const table::FieldHandle second = tables.field("giocat2");
    const table::FieldHandle firstPoints = tables.field("risult1");
    const table::FieldHandle secondPoints = tables.field("risult2");
    if (first.position < 0 || second.position < 0 || firstPoints.position < 0 || secondPoints.position < 0) {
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
