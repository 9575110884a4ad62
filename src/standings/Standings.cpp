// FCLASSIFICA: the standings, rebuilt from the register and the stored games,
// shown by points and Buchholz and written to "classifica.txt".
//
// It re-creates `classifica`, reads the register's names and the games, computes
// the points and the Buchholz by player ids (StandingsComputation.h, in time that
// grows with players plus games), appends one record per register record with its
// points, writes each record's Buchholz once, then builds the standings order,
// shows the view and writes the report.

#include <string>
#include <vector>

#include "notices/Notices.h"
#include "platform/Context.h"
#include "platform/dialogs/TableView.h"
#include "standings/StandingsComputation.h"
#include "standings/StandingsOperations.h"
#include "store/ReportColumns.h"
#include "store/Schema.h"
#include "store/SortedViews.h"
#include "store/TableReaders.h"

namespace griv {

namespace standings {
namespace {

using store::kStandingsTable;
using namespace store::standingsField;

runtime::Number twoDecimals(double value) { return runtime::Number::withDecimals(value, store::kStandingsDecimals); }

// One standings record per name, in name-list order, with its points total.
void appendTotals(table::WorkAreas& tables, const std::vector<StandingsRow>& rows) {
    tables.open(kStandingsTable);
    for (const StandingsRow& row : rows) {
        tables.append();
        tables.put(kPlayer, row.name);
        tables.put(kPoints, twoDecimals(row.points));
    }
    tables.close();
}

// Each record's Buchholz, in record order; a record whose player has no game is
// not written and keeps its blanks.
void writeBuchholz(table::WorkAreas& tables, const std::vector<StandingsRow>& rows) {
    tables.select(1);
    tables.open(kStandingsTable);
    for (const StandingsRow& row : rows) {
        if (tables.eof()) break;
        if (row.buchholzWritten) tables.put(kBuchholz, twoDecimals(row.buchholz));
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
    tables.create(kStandingsTable, store::standingsFields());
    GRIV_AT(context);
    const std::vector<std::string> names = store::readRegisterNames(tables);
    GRIV_AT(context);
    const std::vector<GameRecord> games = store::readStoredGames(tables);
    const std::vector<StandingsRow> rows = computeStandings(names, games);
    GRIV_AT(context);
    appendTotals(tables, rows);
    GRIV_AT(context);
    writeBuchholz(tables, rows);

    GRIV_AT(context);
    tables.open(kStandingsTable);
    store::buildSortedView(tables, store::kStandingsOrder);
    screen.box(0, 0, 24, 79, screen::kDoubleFrame, screen.colours.standard());
    GRIV_AT(context);
    dialogs::tableView(context, 1, 1, 23, 78);

    screen.clear();
    GRIV_AT(context);
    const bool written = tables.listToFile(store::standingsReportColumns(tables), "classifica.txt");
    tables.close();
    GRIV_AT(context);
    if (written) notices::doneNotice(context, "La classifica e' stata memorizzata nel file CLASSIFICA.TXT.");
}

}  // namespace griv
