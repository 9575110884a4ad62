#include "platform/dialogs/TableView.h"

#include <string_view>

#include "platform/Context.h"
#include "platform/dialogs/RowBrowser.h"
#include "platform/dialogs/TableRecordSource.h"
#include "platform/keyboard/KeyCodes.h"
#include "platform/screen/CursorGuard.h"

namespace griv::dialogs {

namespace {

// Code page 437: ═ 0xCD, ╤ 0xD1, │ 0xB3.
constexpr std::string_view kHeadingSeparator = "\xCD\xD1\xCD";
constexpr std::string_view kColumnSeparator = " \xB3 ";

// Acts on one key; false when the key ends the view.
bool act(RowBrowser& browser, int code) {
    switch (code) {
        case key::Down: browser.moveDown(); break;
        case key::Up: browser.moveUp(); break;
        case key::PgDn: browser.pageDown(); break;
        case key::PgUp: browser.pageUp(); break;
        case key::CtrlPgUp: browser.goTop(); break;
        case key::CtrlPgDn: browser.goBottom(); break;
        case key::Right: browser.moveRight(); break;
        case key::Left: browser.moveLeft(); break;
        case key::Home: browser.firstColumn(); break;
        case key::End: browser.lastColumn(); break;
        case key::CtrlHome: browser.panHome(); break;
        case key::CtrlEnd: browser.panEnd(); break;
        case key::CtrlLeft: browser.panLeft(); break;
        case key::CtrlRight: browser.panRight(); break;
        case key::Enter:
        case key::Esc: return false;
        default: break;
    }
    return true;
}

}  // namespace

void tableView(Context& context, int top, int left, int bottom, int right) {
    GRIV_FRAME(context, "tableView");
    table::WorkAreas& tables = context.tables;
    if (tables.eof()) tables.goBottom();

    TableRecordSource records(tables);
    // The browser takes the colours current now as its colour list.
    RowBrowser browser(context.screen(), records, top, left, bottom, right);
    browser.setHeadingSeparator(std::string(kHeadingSeparator));
    browser.setColumnSeparator(std::string(kColumnSeparator));
    browser.setFootingSeparator("");
    const int fieldCount = static_cast<int>(tables.fields().size());
    for (int position = 0; position < fieldCount; ++position) {
        const table::FieldHandle field{position, tables.fields()[static_cast<size_t>(position)].name};
        browser.addColumn(BrowserColumn(field.name, [&tables, field] { return tables.get(field); }));
    }
    // The cursor shape in force when the view starts comes back when it ends, on every way out.
    const screen::CursorGuard hidden(context.screen(), screen::CursorShape::None);

    do {
        browser.bringUpToDate();
    } while (act(browser, context.console.readKey()));
}

}  // namespace griv::dialogs
