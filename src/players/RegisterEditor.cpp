// The register editor: the director types, corrects, adds and marks players in
// the table editor; the marked players go at the end, the number of players is
// checked for evenness and the names for doubles, and the register is listed to
// "giocatori.txt". Games keep whatever names they were stored with.

#include "notices/Notices.h"
#include "platform/Context.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/TableEditor.h"
#include "players/DuplicateNames.h"
#include "players/PlayerOperations.h"
#include "store/ReportColumns.h"
#include "store/Schema.h"

namespace griv {

namespace {

constexpr const char* kOddCount =
    "Il numero dei giocatori e' DISPARI. A fine iscrizione essi devono essere di numero pari, aggiungendo un "
    "giocatore FITTIZIO.";
constexpr const char* kReportFile = "giocatori.txt";
constexpr const char* kReportWritten = "I nomi dei giocatori sono stati memorizzati nel file GIOCATORI.TXT.";

}  // namespace

void FARCHIVIOGIOCATORI(Context& context) {
    GRIV_FRAME(context, "FARCHIVIOGIOCATORI");
    table::WorkAreas& tables = context.tables;
    context.screen().clear();

    tables.open(store::kPlayersTable);
    dialogs::editTable(context);
    tables.pack();
    int count = 0;
    tables.forEach([&count] { ++count; });
    tables.close();

    if (count % 2 == 1) dialogs::messageBox(context, kOddCount, {"Ok"});
    FCONTROLLAGIOCATORIDOPPIONI(context);

    tables.open(store::kPlayersTable);
    const bool written = tables.listToFile(store::registerReportColumns(tables), kReportFile);
    tables.close();
    if (written) notices::doneNotice(context, kReportWritten);
}

}  // namespace griv
