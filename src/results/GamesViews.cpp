// The all-games view with the games' report, and the last-round view: both hand
// `partite`, in board order, to the games browser and pack it afterwards.

#include "notices/Notices.h"
#include "platform/Context.h"
#include "results/GamesBrowser.h"
#include "results/ResultOperations.h"
#include "store/ReportColumns.h"
#include "store/Schema.h"
#include "store/SortedViews.h"

namespace griv {

void FVISUALIZZAPARTITE(Context& context) {
    GRIV_FRAME(context, "FVISUALIZZAPARTITE");
    table::WorkAreas& tables = context.tables;
    context.screen().clear();
    GRIV_AT(context);
    tables.open(store::kGamesTable);
    store::buildSortedView(tables, store::kBoardOrder);
    tables.goTop();
    FVISUALIZZAPARTITEEATTENDEPUNTEGGIO(context);
    GRIV_AT(context);
    tables.pack();
    tables.close();

    // The report lists the games in record order: no index, no filter.
    tables.open(store::kGamesTable);
    GRIV_AT(context);
    const bool written = tables.listToFile(store::gamesReportColumns(tables), "partite.txt");
    tables.close();
    GRIV_AT(context);
    if (written) notices::doneNotice(context, "Le partite sono state memorizzate nel file PARTITE.TXT.");
}

void FVISUALIZZAULTIMOTURNO(Context& context) {
    GRIV_FRAME(context, "FVISUALIZZAULTIMOTURNO");
    table::WorkAreas& tables = context.tables;
    context.screen().clear();
    GRIV_AT(context);
    tables.open(store::kGamesTable);
    store::buildSortedView(tables, store::kRoundOrder);
    // An empty table leaves the pointer on the phantom record: the last round is 0.
    tables.goBottom();
    using store::gameField::kRound;
    const double lastRound = tables.number(kRound).value;
    store::buildSortedView(tables, store::kBoardOrder);
    tables.setFilter([&tables, lastRound] { return tables.number(kRound).value == lastRound; },
                     std::string("field->") + kRound + " == nTurno");
    tables.goTop();
    FVISUALIZZAPARTITEEATTENDEPUNTEGGIO(context);
    GRIV_AT(context);
    tables.pack();
    tables.close();
}

}  // namespace griv
