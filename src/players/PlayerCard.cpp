// FSCHEDAGIOCATORE: the player card. The director picks a player from the
// register in name order; the player's games, in either seat, are listed with
// the player's own name in green, and then written to "scheda.txt".

#include <string>
#include <vector>

#include "notices/Notices.h"
#include "platform/Context.h"
#include "platform/dialogs/RowBrowser.h"
#include "platform/dialogs/TableRecordSource.h"
#include "platform/dialogs/TableView.h"
#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "players/PlayerOperations.h"
#include "store/GameResult.h"
#include "store/ReportColumns.h"
#include "store/Schema.h"
#include "store/SortedViews.h"

namespace griv {

namespace players {
namespace {

// Colour list slots: 1 and 2 for every cell, 3 and 4 for a cell that holds the chosen name.
constexpr const char* kGamesColours = "w/n,n/w,g+/n,n/w";
const std::vector<int> kPlainPair = {1, 2};
const std::vector<int> kChosenPair = {3, 4};

// The name under the cursor of the table view over the register in name order;
// Enter and Esc both pick it (20 blanks from the phantom record of an empty register).
std::string pickedName(Context& context) {
    table::WorkAreas& tables = context.tables;
    screen::Screen& screen = context.screen();
    tables.open(store::kPlayersTable);
    store::buildSortedView(tables, store::kNameOrder);
    tables.goTop();
    screen.box(0, 0, 24, 79, screen::kDoubleFrame, screen.colours.standard());
    GRIV_AT(context);
    dialogs::tableView(context, 1, 1, 23, 78);
    std::string name = tables.text(store::playerField::kName);
    tables.close();
    return name;
}

// The games list: arrows move, Esc leaves, every other key does nothing.
void showGames(Context& context, const std::string& chosen) {
    table::WorkAreas& tables = context.tables;
    screen::Screen& screen = context.screen();
    screen.box(3, 3, 23, 76, screen::kPlainFrame, screen::firstSlotOr("rg+/n", screen.colours.standard()));

    dialogs::TableRecordSource records(tables);
    dialogs::RowBrowser browser(screen, records, 4, 4, 22, 75);
    browser.setColumnSeparator("|");
    browser.setHeadingSeparator("-");
    browser.setColourList(kGamesColours);

    auto seatColumn = [&tables, &chosen](const char* heading, const char* field) {
        dialogs::BrowserColumn column(heading, [&tables, field] { return tables.get(field); });
        column.setColourRule([&tables, &chosen, field] { return tables.text(field) == chosen ? kChosenPair : kPlainPair; });
        return column;
    };
    browser.addColumn(seatColumn("Giocatore 1", store::gameField::kFirstPlayer));
    browser.addColumn(seatColumn("Giocatore 2", store::gameField::kSecondPlayer));
    browser.addColumn(dialogs::BrowserColumn("RISULTATO", [&tables] { return table::Value{store::resultText(tables)}; }));
    browser.addColumn(dialogs::BrowserColumn("Turno", [&tables] { return tables.get(store::gameField::kRound); }));
    for (int i = 0; i < 3; ++i) browser.moveRight();

    for (;;) {
        browser.bringUpToDate();
        GRIV_AT(context);
        const int code = context.console.readKey();
        if (code == key::Esc) break;
        switch (code) {
            case key::Left: browser.moveLeft(); break;
            case key::Right: browser.moveRight(); break;
            case key::Up: browser.moveUp(); break;
            case key::Down: browser.moveDown(); break;
            default: break;
        }
    }
}

}  // namespace
}  // namespace players

void FSCHEDAGIOCATORE(Context& context) {
    GRIV_FRAME(context, "FSCHEDAGIOCATORE");
    using namespace players;
    screen::Screen& screen = context.screen();
    table::WorkAreas& tables = context.tables;

    screen.clear();
    GRIV_AT(context);
    const std::string cNominativo = pickedName(context);

    screen.clear();
    GRIV_AT(context);
    tables.open(store::kGamesTable);
    using store::gameField::kFirstPlayer, store::gameField::kSecondPlayer;
    tables.setFilter([&tables, &cNominativo] {
        return tables.text(kFirstPlayer) == cNominativo || tables.text(kSecondPlayer) == cNominativo;
    }, std::string("field->") + kFirstPlayer + " == cNominativo .OR. field->" + kSecondPlayer + " == cNominativo");
    tables.goTop();
    screen.clear();
    showGames(context, cNominativo);

    GRIV_AT(context);
    const bool written = tables.listToFile(store::gamesReportColumns(tables), "scheda.txt");
    tables.close();
    GRIV_AT(context);
    if (written) notices::doneNotice(context, "Le partite sono state memorizzate nel file SCHEDA.TXT.");
}

}  // namespace griv
