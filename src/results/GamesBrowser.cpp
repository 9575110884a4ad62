#include "results/GamesBrowser.h"

#include "notices/Notices.h"
#include "platform/Context.h"
#include "platform/dialogs/RowBrowser.h"
#include "platform/dialogs/TableRecordSource.h"
#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "store/GameResult.h"
#include "store/Schema.h"

namespace griv {

namespace {

struct Legend {
    int column;
    const char* text;
};
constexpr Legend kLegend[] = {
    {0, "1-0 (ALT+1)"}, {13, "0-1 (ALT+0)"}, {26, "Patta (ALT+5)"}, {41, "0-0 (ALT+Z)"}, {54, "<ESC>"}, {61, "<CANC>"},
};
constexpr const char* kLegendColour = "rg+/gb";

// What each result hot key stores: first seat, second seat.
struct HotKey {
    int key;
    double first;
    double second;
};
constexpr HotKey kHotKeys[] = {
    {key::Alt1, 1, 0}, {key::Alt0, 0, 1}, {key::Alt5, 0.5, 0.5}, {key::AltZ, 0, 0},
};

// "Incontro", 32 blanks, "Risultato", 2 blanks, "T", 2 blanks, "Scac": above the game line.
const std::string kHeading = "Incontro" + std::string(32, ' ') + "Risultato" + "  T  Scac";

}  // namespace

namespace results {

using namespace store::gameField;

// Each field read may show an error box of its own, so the fields are read one by
// one in the order the line shows them: the operands of a "+" chain may be
// evaluated in any order.
std::string gameLine(Context& context) {
    table::WorkAreas& tables = context.tables;
    const std::string first = tables.text(kFirstPlayer);
    const std::string second = tables.text(kSecondPlayer);
    const std::string result = store::resultText(tables);
    const runtime::Number round = tables.number(kRound);
    const runtime::Number points = tables.number(kPointsTotals);
    return first + " " + second + " " + result + runtime::numberText(round) + runtime::numberText(points);
}

std::vector<int> gameColours(Context& context) {
    const runtime::Number first = context.tables.number(kFirstResult);
    const runtime::Number second = context.tables.number(kSecondResult);
    const runtime::Number points = first + second;
    if (points.value > 0) return {1, 2};
    return {3, 4};
}

}  // namespace results

void FVISUALIZZAPARTITEEATTENDEPUNTEGGIO(Context& context) {
    GRIV_FRAME(context, "FVISUALIZZAPARTITEEATTENDEPUNTEGGIO");
    screen::Screen& screen = context.screen();
    for (const Legend& label : kLegend) screen.writeColoured(24, label.column, label.text, kLegendColour);

    dialogs::TableRecordSource games(context.tables);
    dialogs::RowBrowser browser(screen, games, 0, 0, 23, 79);
    browser.setColourList("w/n,n/w,r+/n,w+/r");
    browser.setHeadingSeparator("-");
    browser.setFootingSeparator("-");
    dialogs::BrowserColumn column(kHeading, [&context] { return table::Value{results::gameLine(context)}; });
    column.setColourRule([&context] { return results::gameColours(context); });
    browser.addColumn(std::move(column));

    for (;;) {
        GRIV_AT(context);
        browser.bringUpToDate();
        const int key = context.console.readKey();
        switch (key) {
            case key::Esc: return;
            case key::Up: browser.moveUp(); break;
            case key::Down: browser.moveDown(); break;
            case key::PgUp: browser.pageUp(); break;
            case key::PgDn: browser.pageDown(); break;
            case key::Del:
                GRIV_AT(context);
                if (notices::confirmationBox(context, "Cancellare la partita ?")) {
                    // The pack leaves the pointer on the first game of the view, where
                    // the redraw starts.
                    context.tables.markDeleted();
                    context.tables.pack();
                    browser.redrawAll();
                }
                break;
            default:
                for (const HotKey& hot : kHotKeys) {
                    if (key != hot.key) continue;
                    // On the phantom record of an empty view these store nothing.
                    context.tables.put(store::gameField::kFirstResult,
                                       table::Value{runtime::Number::withDecimals(hot.first, 1)});
                    context.tables.put(store::gameField::kSecondResult,
                                       table::Value{runtime::Number::withDecimals(hot.second, 1)});
                    browser.redrawCurrentRow();
                }
                break;
        }
    }
}

}  // namespace griv
