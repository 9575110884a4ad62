/*
 * Reads the register names and the stored games into plain vectors: each reader opens its table,
 * walks every record with forEach and closes the table before returning, so the caller gets the
 * data with that table closed again.
 */
#include "store/TableReaders.h"

#include <utility>

#include "platform/table/WorkAreas.h"
#include "store/Schema.h"

namespace griv::store {

std::vector<std::string> readRegisterNames(table::WorkAreas& tables) {
    std::vector<std::string> names;
    tables.open(kPlayersTable);
    // The record count only sizes the reservation; the forEach walk decides how many entries are
    // pushed.
    names.reserve(static_cast<std::size_t>(tables.recordCount()));
    // The handle is looked up once, outside the per-record callback.
    const table::FieldHandle name = tables.field(playerField::kName);
    tables.forEach([&] { names.push_back(tables.text(name)); });
    tables.close();
    return names;
}

std::vector<GameRecord> readStoredGames(table::WorkAreas& tables) {
    using namespace gameField;
    std::vector<GameRecord> games;
    tables.open(kGamesTable);
    games.reserve(static_cast<std::size_t>(tables.recordCount()));
    const table::FieldHandle firstPlayer = tables.field(kFirstPlayer);
    const table::FieldHandle secondPlayer = tables.field(kSecondPlayer);
    const table::FieldHandle firstPoints = tables.field(kFirstResult);
    const table::FieldHandle secondPoints = tables.field(kSecondResult);
    tables.forEach([&] {
        GameRecord game;
        // One statement per field, so that their errors come in the order of the record.
        game.firstPlayer = tables.text(firstPlayer);
        game.secondPlayer = tables.text(secondPlayer);
        // Only the value of each numeric read is kept.
        game.firstPoints = tables.number(firstPoints).value;
        game.secondPoints = tables.number(secondPoints).value;
        games.push_back(std::move(game));
    });
    tables.close();
    return games;
}

}  // namespace griv::store
