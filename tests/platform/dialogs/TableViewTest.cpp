/*
 * Drives tableView on real tables through a scripted session backend and checks what it draws and
 * where it leaves the table. viewAfter runs the view until it blocks on the next key and returns
 * the screen at that moment. recordAfter feeds keys that end the view and reads the current record
 * afterwards. The tests cover layout, colours, record and column movement, panning, filters, an
 * empty table, and that browsing leaves the file and cursor shape unchanged.
 */
#include "platform/dialogs/TableView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "support/Session.h"
#include "support/Utf8Text.h"
#include "support/Waiting.h"

namespace griv::dialogs {
namespace {

using screen::attribute;

// These are the default colours when no colour list is set: one for ordinary cells and one for the
// highlighted current cell.
constexpr screen::Attribute kWhite = attribute(screen::LightGrey, screen::Black);
constexpr screen::Attribute kInverse = attribute(screen::Black, screen::LightGrey);

// A table "items" of `count` records: NAME C 12 ("item 1", ...), AMOUNT N 6.2 (n / 4),
// COUNT N 3 (n). The view's window is rows 1 to 23, columns 1 to 78: widths 12, 6
// and 5 ("COUNT" is wider than its values), block 29, left margin 24.
class TableViewTest : public ::testing::Test {
protected:
    testing::Session session;
    table::WorkAreas& tables = session.context.tables;

    void SetUp() override { makeItems(30); }

    // Closes whatever is open first, so a test can rebuild the table with a different count after
    // SetUp.
    void makeItems(int count) {
        tables.close();
        tables.create("items", {{"name", 'C', 12, 0}, {"amount", 'N', 6, 2}, {"count", 'N', 3, 0}});
        tables.open("items");
        for (int n = 1; n <= count; ++n) {
            tables.append();
            tables.put("name", "item " + std::to_string(n));
            tables.put("amount", runtime::Number::withDecimals(n / 4.0, 2));
            tables.put("count", runtime::Number::whole(n));
        }
        tables.goTop();
    }

    // The view until it waits for the key after `keys`; the screen it showed then.
    const screen::Screen& viewAfter(std::initializer_list<int> keys) {
        session.backend.keys(keys);
        testing::runUntilWaiting([&] { tableView(session.context, 1, 1, 23, 78); });
        return session.backend.shown;
    }
    // The record current after the view ended on the last of `keys`.
    int recordAfter(std::initializer_list<int> keys) {
        // Rewinds first, because each earlier call leaves the table on the record where the view
        // ended.
        tables.goTop();
        session.backend.keys(keys);
        tableView(session.context, 1, 1, 23, 78);
        EXPECT_TRUE(session.backend.scriptDone());
        return tables.recordNumber();
    }
    std::string nameOnDataRow(const screen::Screen& shown, int dataRow) const {
        // Data rows start at screen row 3, below the heading and separator rows; columns 25 to 36
        // hold the twelve-wide NAME column after the 24-column margin.
        return runtime::trimmed(shown.rowText(2 + dataRow, 25, 36));
    }
};

TEST_F(TableViewTest, ColumnsFromTheStructureWithTheirSeparators) {
    const screen::Screen& shown = viewAfter({});
    // NAME padded to 12, a three-wide gap, AMOUNT 6, a gap and COUNT 5 make the 29-wide block; (78
    // - 29) / 2 rounds down to 24 leading spaces, which leaves 25 after.
    EXPECT_EQ(shown.rowText(1, 1, 78), std::string(24, ' ') + "NAME           AMOUNT   COUNT" +
                                            std::string(25, ' '));
    // The separator row spans the whole window: columns 1 to 37, a tee at 38 just after NAME and
    // its space, 39 to 46, a tee at 47, then 48 to 78.
    EXPECT_EQ(testing::utf8Row(shown, 2, 1, 78),
              testing::repeated("═", 37) + "╤" + testing::repeated("═", 8) + "╤" + testing::repeated("═", 31));
    EXPECT_EQ(shown.at(2, 38).byte, 0xD1);
    EXPECT_EQ(shown.at(2, 47).byte, 0xD1);
    // Data row 1 (screen row 3): the name left-aligned, the numbers right-aligned.
    EXPECT_EQ(testing::utf8Row(shown, 3, 25, 53), "item 1       │   0.25 │     1");
    EXPECT_EQ(shown.at(3, 38).byte, 0xB3);
    // Data row 21 is screen row 23, the window's last row, so 21 records fit.
    EXPECT_EQ(nameOnDataRow(shown, 21), "item 21");
    // Outside the window nothing is drawn.
    EXPECT_EQ(shown.rowText(0), std::string(80, ' '));
    EXPECT_EQ(shown.rowText(24), std::string(80, ' '));
    EXPECT_EQ(shown.at(3, 0).byte, ' ');
    // Start colours: the current cell (the first column of row 3) black on white.
    for (int x = 25; x <= 36; ++x) EXPECT_EQ(shown.at(3, x).attr, kInverse) << x;
    EXPECT_EQ(shown.at(3, 40).attr, kWhite);
    EXPECT_EQ(shown.at(1, 25).attr, kWhite);
    EXPECT_EQ(shown.at(2, 30).attr, kWhite);
    EXPECT_EQ(shown.cursorShape(), screen::CursorShape::None);
}

TEST_F(TableViewTest, TheColoursCurrentAtTheStartAreItsColourList) {
    session.screen().colours.set("gr+/b,w+/r");
    const screen::Screen& shown = viewAfter({});
    EXPECT_EQ(shown.at(1, 25).attr, attribute(screen::Yellow, screen::Blue));
    EXPECT_EQ(shown.at(4, 25).attr, attribute(screen::Yellow, screen::Blue));
    EXPECT_EQ(shown.at(3, 25).attr, attribute(screen::White, screen::Red));
}

TEST_F(TableViewTest, AtTheEndOfTheTableItStartsOnTheLastRecord) {
    // This leaves the table at end of file, past record 30, so the view must step back onto a real
    // record.
    tables.goBottom();
    tables.skip();
    ASSERT_TRUE(tables.eof());
    const screen::Screen& shown = viewAfter({});
    EXPECT_EQ(nameOnDataRow(shown, 1), "item 30");
    EXPECT_EQ(nameOnDataRow(shown, 2), "");
    EXPECT_EQ(shown.at(3, 25).attr, kInverse);
}

TEST_F(TableViewTest, StartsOnTheCurrentRecord) {
    tables.goTo(12);
    const screen::Screen& shown = viewAfter({});
    EXPECT_EQ(nameOnDataRow(shown, 1), "item 12");
    // Records 12 to 30 fill only 19 rows; the view does not pull earlier records in to fill the
    // rest.
    EXPECT_EQ(nameOnDataRow(shown, 19), "item 30");
    EXPECT_EQ(nameOnDataRow(shown, 20), "");
}

TEST_F(TableViewTest, KeysMoveAndEnterOrEscEnd) {
    const struct {
        std::initializer_list<int> keys;
        int record;
    } cases[] = {
        {{key::Enter}, 1},
        {{key::Esc}, 1},
        {{key::Down, key::Down, key::Enter}, 3},
        {{key::Down, key::Down, key::Up, key::Esc}, 2},
        {{key::Up, key::Enter}, 1},
        {{key::PgDn, key::Enter}, 10},  // the last record on the last data row, no further
        {{key::PgDn, key::PgDn, key::Enter}, 30},
        {{key::PgDn, key::PgUp, key::Enter}, 1},
        {{key::CtrlPgDn, key::Enter}, 30},
        {{key::CtrlPgDn, key::CtrlPgUp, key::Esc}, 1},
        {{'a', key::F1, key::Del, key::Tab, key::Ins, key::Backspace, key::Alt1, key::Enter}, 1},
    };
    // PgDn traced: a page of 21 from record 1 would pass record 30, so the window stops with 30 on
    // data row 21 and 10 on top, while the cursor keeps data row 1. A second PgDn, with no scroll
    // left, moves to 30. Up on record 1 and unhandled keys leave the record alone, and Esc keeps
    // the record it ends on.
    for (const auto& c : cases) EXPECT_EQ(recordAfter(c.keys), c.record) << "case ending " << c.record;
}

TEST_F(TableViewTest, CtrlPgDnPutsTheLastRecordOnTheLastDataRow) {
    const screen::Screen& shown = viewAfter({key::CtrlPgDn});
    EXPECT_EQ(nameOnDataRow(shown, 1), "item 10");
    EXPECT_EQ(nameOnDataRow(shown, 21), "item 30");
    EXPECT_EQ(shown.at(23, 25).attr, kInverse);
}

TEST_F(TableViewTest, ColumnKeys) {
    // The current cell, found by its highlight on data row 1.
    auto currentColumnStart = [&](std::initializer_list<int> keys) {
        const screen::Screen& shown = viewAfter(keys);
        for (int x = 1; x <= 78; ++x) {
            // The scan runs left to right, so the first highlighted column is where the cell
            // starts.
            if (shown.at(3, x).attr == kInverse) return x;
        }
        return -1;
    };
    EXPECT_EQ(currentColumnStart({key::Right}), 40);
    // Columns start at 25, 40 (25 + 12 + 3) and 49. COUNT's highlight covers only its three value
    // columns, right-aligned in the five-wide slot, so it begins at 51. Right past the last column
    // stays there.
    EXPECT_EQ(currentColumnStart({key::Right, key::Right, key::Right}), 51);
    EXPECT_EQ(currentColumnStart({key::End}), 51);
    EXPECT_EQ(currentColumnStart({key::CtrlEnd}), 51);
    EXPECT_EQ(currentColumnStart({key::End, key::Left}), 40);
    EXPECT_EQ(currentColumnStart({key::End, key::Home}), 25);
    EXPECT_EQ(currentColumnStart({key::End, key::CtrlHome}), 25);
    EXPECT_EQ(currentColumnStart({key::CtrlRight}), 25);  // all columns fit: nothing changes
    EXPECT_EQ(currentColumnStart({key::End, key::CtrlLeft}), 51);
}

TEST_F(TableViewTest, PansWhenNotAllColumnsFit) {
    tables.close();
    tables.create("wide", {{"first", 'C', 30, 0}, {"second", 'C', 30, 0}, {"third", 'C', 30, 0}});
    tables.open("wide");
    tables.append();
    tables.put("first", "one");
    tables.put("second", "two");
    tables.put("third", "three");
    tables.goTop();
    // Two columns fit (63 of 78): margin 7.
    EXPECT_EQ(runtime::trimmed(viewAfter({}).rowText(1, 1, 78)), "FIRST                            SECOND");
    // CtrlRight pans by one column, so SECOND becomes the leftmost column shown.
    EXPECT_EQ(runtime::trimmed(viewAfter({key::CtrlRight}).rowText(1, 1, 78)), "SECOND                           THIRD");
    EXPECT_EQ(runtime::trimmed(viewAfter({key::CtrlRight, key::CtrlLeft}).rowText(1, 1, 78)),
              "FIRST                            SECOND");
}

TEST_F(TableViewTest, HonoursTheRecordFilter) {
    // The filter keeps records 5, 10, ..., 30: six records on data rows 1 to 6.
    tables.setFilter([this] { return static_cast<int>(tables.number("count").value) % 5 == 0; }, "count % 5 == 0");
    tables.goTop();
    const screen::Screen& shown = viewAfter({key::Down});
    EXPECT_EQ(nameOnDataRow(shown, 1), "item 5");
    EXPECT_EQ(nameOnDataRow(shown, 6), "item 30");
    EXPECT_EQ(nameOnDataRow(shown, 7), "");
    EXPECT_EQ(shown.at(4, 25).attr, kInverse);
    // With all six filtered records on screen, PgDn goes to the last one, 30, and Down there has
    // nowhere to go.
    EXPECT_EQ(recordAfter({key::PgDn, key::Down, key::Enter}), 30);
}

TEST_F(TableViewTest, AnEmptyTableShowsThePhantomRecord) {
    makeItems(0);
    const screen::Screen& shown = viewAfter({});
    EXPECT_EQ(runtime::trimmed(shown.rowText(1, 1, 78)), "NAME           AMOUNT   COUNT");
    // The phantom record shows blanks for NAME and zeros formatted to each numeric field's
    // decimals.
    EXPECT_EQ(testing::utf8Row(shown, 3, 25, 53), std::string(12, ' ') + " │   0.00 │     0");
    EXPECT_EQ(shown.at(3, 25).attr, kInverse);
    EXPECT_EQ(testing::utf8Row(shown, 4, 25, 53), std::string(13, ' ') + "│" + std::string(8, ' ') + "│" +
                                                      std::string(6, ' '));
    // Down from the phantom record leaves the table still at end of file.
    session.backend.key(key::Down).key(key::Enter);
    tableView(session.context, 1, 1, 23, 78);
    EXPECT_TRUE(tables.eof());
}

TEST_F(TableViewTest, WritesNothingAndGivesTheCursorBack) {
    tables.close();
    // Snapshot of the file taken with the table closed, compared after browsing to show the view
    // writes nothing.
    const std::string before = testing::readFile("items.dbf");
    tables.open("items");
    session.screen().setCursorShape(screen::CursorShape::Block);
    // Down goes to 2, CtrlPgDn to 30, Up to 29, and Esc keeps 29.
    EXPECT_EQ(recordAfter({key::Down, key::CtrlPgDn, key::Up, key::Esc}), 29);
    EXPECT_EQ(session.screen().cursorShape(), screen::CursorShape::Block);
    tables.close();
    EXPECT_EQ(testing::readFile("items.dbf"), before);
}

}  // namespace
}  // namespace griv::dialogs
