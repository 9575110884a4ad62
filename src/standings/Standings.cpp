// FCLASSIFICA: the standings, rebuilt from the register and the stored games,
// shown by points and Buchholz and written to "classifica.txt".
//
// The table steps run in their order (create, read the names, read the games,
// append the totals, the two Buchholz passes, the index, the view, the report),
// but the points and the Buchholz come from the computation by player ids
// (StandingsComputation.h), which gives the same field values in time that grows
// with players plus games; the passes' only effect on the file, the last value
// written to each `buchholz`, is written once per record.

#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/dialogs/TableView.h"
#include "platform/table/IndexKeys.h"
#include "shell/Notices.h"
#include "shell/Operations.h"
#include "standings/StandingsComputation.h"
#include "store/TableCreators.h"

namespace griv {

namespace standings {
namespace {

constexpr const char* kStandingsTable = "classifica";
constexpr int kNumberWidth = 10;
constexpr int kNumberDecimals = 2;

// As handed to the table creation; the engine stores "BUCHHOLZ" trimmed.
std::vector<table::FieldDefinition> standingsFields() {
    return {
        {"giocat", 'C', 20, 0},
        {"totpunti", 'N', kNumberWidth, kNumberDecimals},
        {"buchholz ", 'N', kNumberWidth, kNumberDecimals},
    };
}

constexpr const char* kStandingsKeyText =
    "Descend( StrZero( field->totpunti ), 8, 2 ) + Descend( StrZero( field->buchholz ), 8, 2 )";

// Points descending, then Buchholz descending (equal keys stay in record order).
table::Value standingsKey(table::WorkAreas& tables) {
    return table::descendingKey(table::zeroFilledKey(tables.number("totpunti"))) +
           table::descendingKey(table::zeroFilledKey(tables.number("buchholz")));
}

// The register's names, in record order.
std::vector<std::string> registerNames(table::WorkAreas& tables) {
    std::vector<std::string> names;
    tables.open(store::kPlayersTable);
    names.reserve(static_cast<size_t>(tables.recordCount()));
    while (!tables.eof()) {
        names.push_back(tables.text("nominativo"));
        tables.skip();
    }
    tables.close();
    return names;
}

// Every game record, in record order.
std::vector<GameRecord> storedGames(table::WorkAreas& tables) {
    std::vector<GameRecord> games;
    tables.open(store::kGamesTable);
    games.reserve(static_cast<size_t>(tables.recordCount()));
    tables.forEach([&] {
        games.push_back({tables.text("giocat1"), tables.text("giocat2"), tables.number("risult1").value,
                         tables.number("risult2").value});
    });
    tables.close();
    return games;
}

runtime::Number twoDecimals(double value) { return runtime::Number::withDecimals(value, kNumberDecimals); }

// One standings record per name, in name-list order, with its points total.
void appendTotals(table::WorkAreas& tables, const std::vector<StandingsRow>& rows) {
    tables.open(kStandingsTable);
    for (const StandingsRow& row : rows) {
        tables.append();
        tables.put("giocat", row.name);
        tables.put("totpunti", twoDecimals(row.points));
    }
    tables.close();
}

// What the two Buchholz passes leave in the file: each record's last written sum;
// a record whose player has no game is never written and keeps its blanks.
void writeBuchholz(table::WorkAreas& tables, const std::vector<StandingsRow>& rows) {
    tables.select(1);
    tables.open(kStandingsTable);
    for (const StandingsRow& row : rows) {
        if (tables.eof()) break;
        if (row.buchholzWritten) tables.put("buchholz", twoDecimals(row.buchholz));
        tables.skip();
    }
    tables.closeAll();
}

}  // namespace
}  // namespace standings

void FCLASSIFICA(Context& context) {
    GRIV_FRAME(context, "FCLASSIFICA");
    using namespace standings;
    screen::Screen& screen = context.screen();
    table::WorkAreas& tables = context.tables;

    screen.clear();
    GRIV_AT(context);
    tables.create(kStandingsTable, standingsFields());
    GRIV_AT(context);
    const std::vector<std::string> names = registerNames(tables);
    GRIV_AT(context);
    const std::vector<GameRecord> games = storedGames(tables);
    const std::vector<StandingsRow> rows = computeStandings(names, games);
    GRIV_AT(context);
    appendTotals(tables, rows);
    GRIV_AT(context);
    writeBuchholz(tables, rows);

    GRIV_AT(context);
    tables.open(kStandingsTable);
    tables.buildIndex("temp", kStandingsKeyText, [&tables] { return standingsKey(tables); });
    screen.box(0, 0, 24, 79, screen::kDoubleFrame, screen.colours.standard());
    GRIV_AT(context);
    dialogs::tableView(context, 1, 1, 23, 78);

    screen.clear();
    GRIV_AT(context);
    tables.listToFile({[&tables] { return tables.get("giocat"); }, [&tables] { return tables.get("totpunti"); },
                       [&tables] { return tables.get("buchholz"); }},
                      "classifica.txt");
    tables.close();
    GRIV_AT(context);
    shell::doneNotice(context, "La classifica e' stata memorizzata nel file CLASSIFICA.TXT.");
}

}  // namespace griv
