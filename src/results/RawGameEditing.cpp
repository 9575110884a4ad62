// The raw editing of the games table: after a warning, every field of every game
// in the table editor, in board order; then the marked games go, and two checks
// report (and repair nothing): the first game whose results do not add up to 1,
// and every seat whose player is not in the register.

#include <string>

#include "platform/Context.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/TableEditor.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/Text.h"
#include "results/ResultOperations.h"
#include "store/Schema.h"
#include "store/SortedViews.h"

namespace griv {

namespace {

constexpr const char* kWarning =
    "ATTENZIONE. Questa procedura e' riservata solo a persone esperte poiche' una manovra errata potrebbe "
    "cancellare o rovinare l'archivio delle partite.";

using namespace store::gameField;

void message(Context& context, const std::string& text) { dialogs::messageBox(context, text, {"Ok"}); }


// The first game in record order whose two results do not add up to exactly 1.
void checkResults(Context& context) {
    table::WorkAreas& tables = context.tables;
    tables.open(store::kGamesTable);
    // Fields are read one by one in the order the check and the message name them:
    // each read may show an error box of its own, and the operands of a "+" may be
    // evaluated in any order.
    const bool wrong = tables.locate([&tables] {
        const runtime::Number first = tables.number(kFirstResult);
        const runtime::Number second = tables.number(kSecondResult);
        const runtime::Number sum = first + second;
        // Compared at the results' own decimals, so that 0.3 and 0.7 make exactly 1.
        return runtime::roundHalfAway(sum.value, sum.decimals) != 1.0;
    });
    if (wrong) {
        const std::string first = tables.text(kFirstPlayer);
        const std::string second = tables.text(kSecondPlayer);
        const runtime::Number round = tables.number(kRound);
        message(context, "Attenzione! Risultato errato nella partita " + runtime::trimmed(first) + "-" +
                             runtime::trimmed(second) + " al turno " + runtime::trimmed(runtime::numberText(round)));
    }
    tables.close();
}

// Every seat, in record order and first seat first, whose name is not registered.
void checkNames(Context& context) {
    table::WorkAreas& tables = context.tables;
    tables.select(1);
    tables.open(store::kGamesTable);
    tables.select(2);
    tables.open(store::kPlayersTable);
    tables.select(1);
    tables.goTop();
    while (!tables.eof()) {
        const std::string seats[] = {tables.text(kFirstPlayer), tables.text(kSecondPlayer)};
        tables.select(2);
        for (const std::string& name : seats) {
            if (!tables.locate([&tables, &name] { return tables.text(store::playerField::kName) == name; })) {
                message(context, "Attenzione! Il giocatore " + runtime::trimmed(name) +
                                     " non esiste nell'elenco iscritti.");
            }
        }
        tables.select(1);
        tables.skip(1);
    }
}

}  // namespace

void FEDITINGMANUALEPARTITE(Context& context) {
    GRIV_FRAME(context, "FEDITINGMANUALEPARTITE");
    table::WorkAreas& tables = context.tables;
    context.screen().clear();
    message(context, kWarning);

    tables.open(store::kGamesTable);
    store::buildSortedView(tables, store::kBoardOrder);
    tables.goTop();
    dialogs::editTable(context);
    tables.pack();
    tables.close();

    checkResults(context);
    checkNames(context);
    tables.closeAll();
}

}  // namespace griv
