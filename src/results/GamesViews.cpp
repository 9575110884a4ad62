// The all-games view with the games' report, and the last-round view: both hand
// `partite`, in board order, to the games browser and pack it afterwards.

#include "platform/Context.h"
#include "results/BoardOrder.h"
#include "results/GamesBrowser.h"
#include "shell/Notices.h"
#include "shell/Operations.h"
#include "store/TableCreators.h"

namespace griv {

namespace {

void buildBoardOrder(Context& context) {
    context.tables.buildIndex(results::kTemporaryIndex, results::kBoardOrderText,
                              [&context] { return results::boardOrderKey(context); });
}

}  // namespace

void FVISUALIZZAPARTITE(Context& context) {
    GRIV_FRAME(context, "FVISUALIZZAPARTITE");
    table::WorkAreas& tables = context.tables;
    context.screen().clear();
    GRIV_AT(context);
    tables.open(store::kGamesTable);
    buildBoardOrder(context);
    tables.goTop();
    FVISUALIZZAPARTITEEATTENDEPUNTEGGIO(context);
    GRIV_AT(context);
    tables.pack();
    tables.close();

    // The report lists the games in record order: no index, no filter.
    tables.open(store::kGamesTable);
    GRIV_AT(context);
    tables.listToFile({[&tables] { return tables.get("giocat1"); }, [&tables] { return tables.get("giocat2"); },
                       [&tables] { return tables.get("risult1"); }, [&tables] { return tables.get("risult2"); },
                       [&tables] { return tables.get("turno"); }},
                      "partite.txt");
    tables.close();
    GRIV_AT(context);
    shell::doneNotice(context, "Le partite sono state memorizzate nel file PARTITE.TXT.");
}

void FVISUALIZZAULTIMOTURNO(Context& context) {
    GRIV_FRAME(context, "FVISUALIZZAULTIMOTURNO");
    table::WorkAreas& tables = context.tables;
    context.screen().clear();
    GRIV_AT(context);
    tables.open(store::kGamesTable);
    tables.buildIndex(results::kTemporaryIndex, results::kRoundKeyText, [&context] { return results::roundKey(context); });
    // An empty table leaves the pointer on the phantom record: the last round is 0.
    tables.goBottom();
    const double lastRound = tables.number("turno").value;
    buildBoardOrder(context);
    tables.setFilter([&tables, lastRound] { return tables.number("turno").value == lastRound; },
                     "field->turno == nTurno");
    tables.goTop();
    FVISUALIZZAPARTITEEATTENDEPUNTEGGIO(context);
    GRIV_AT(context);
    tables.pack();
    tables.close();
}

}  // namespace griv
