#pragma once
// Registers and games written to `giocatori` and `partite` through the table
// engine, for the tests and benchmarks of the operations that read them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Context.h"
#include "store/TableCreators.h"
#include "support/WholeFile.h"

namespace griv::testing {

// A name as stored: cut or filled with blanks to 20 bytes.
inline std::string playerName(std::string_view text) {
    std::string name(text.substr(0, 20));
    name.resize(20, ' ');
    return name;
}

struct StoredGame {
    std::string first;   // giocat1, any length (the field write fills or cuts it)
    std::string second;  // giocat2
    std::optional<double> result1;  // none: the game has no result, both fields stay blank
    std::optional<double> result2;
    int round = 1;
    double totalPoints = 0;
};

inline StoredGame storedGame(std::string first, std::string second, double result1, double result2, int round = 1) {
    return {std::move(first), std::move(second), result1, result2, round, 0};
}
inline StoredGame unplayedGame(std::string first, std::string second, int round = 1) {
    return {std::move(first), std::move(second), std::nullopt, std::nullopt, round, 0};
}

// Re-creates `partite` with these games, in this order, and leaves it closed.
inline void writeGames(Context& context, const std::vector<StoredGame>& games) {
    table::WorkAreas& tables = context.tables;
    FCREAARCHIVIOPARTITE(context);
    tables.open(store::kGamesTable);
    for (const StoredGame& game : games) {
        tables.append();
        tables.put("giocat1", game.first);
        tables.put("giocat2", game.second);
        if (game.result1) tables.put("risult1", runtime::Number::withDecimals(*game.result1, 1));
        if (game.result2) tables.put("risult2", runtime::Number::withDecimals(*game.result2, 1));
        tables.put("turno", runtime::Number::whole(game.round));
        tables.put("totpunti", runtime::Number::withDecimals(game.totalPoints, 2));
    }
    tables.closeAll();
}

// Re-creates both tables with these records, in this order, and leaves them closed.
inline void writeTournament(Context& context, const std::vector<std::string>& names,
                            const std::vector<StoredGame>& games) {
    table::WorkAreas& tables = context.tables;
    FCREAARCHIVIOGIOCATORI(context);
    tables.open(store::kPlayersTable);
    for (const std::string& name : names) {
        tables.append();
        tables.put("nominativo", name);
    }
    tables.closeAll();
    writeGames(context, games);
}

// Two games of round 1 without results, the second with the larger points total,
// so that board order (Bianchi first) is not record order (Rossi first).
inline std::vector<StoredGame> twoBoardsOutOfRecordOrder() {
    std::vector<StoredGame> games = {unplayedGame("Rossi", "Verdi"), unplayedGame("Bianchi", "Neri")};
    games[1].totalPoints = 2;
    return games;
}

// Three games of round 1 without results, "Bianco i" against "Nero i", the
// first with the most points, in board order as stored.
inline std::vector<StoredGame> threeUnplayedBoards() {
    std::vector<StoredGame> games;
    for (int i = 1; i <= 3; ++i) {
        StoredGame game = unplayedGame("Bianco " + std::to_string(i), "Nero " + std::to_string(i));
        game.totalPoints = 4 - i;
        games.push_back(game);
    }
    return games;
}

// A register of `count` players "Giocatore 1" to "Giocatore <count>", written in
// one piece after the header of a new register: quick even for 100,000 players.
inline void writeLargeRegister(Context& context, int count) {
    FCREAARCHIVIOGIOCATORI(context);
    std::string file = readFile("giocatori.dbf");
    file.pop_back();  // the end mark
    for (int i = 0; i < 4; ++i) file[4 + static_cast<size_t>(i)] = static_cast<char>((count >> (8 * i)) & 0xFF);
    file.reserve(file.size() + static_cast<size_t>(count) * 21 + 1);
    for (int i = 1; i <= count; ++i) file += " " + playerName("Giocatore " + std::to_string(i));
    file += '\x1A';
    writeFile("giocatori.dbf", file);
}

}  // namespace griv::testing
