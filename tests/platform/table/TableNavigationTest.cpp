// Navigation of the work areas: order, filter, locate and found, the walk,
// beginning and end of the table, two areas side by side.

#include "platform/runtime/Text.h"
#include "support/TableFixture.h"

namespace griv::testing {
namespace {

// Each test builds a players table with players(n) and reads names with their trailing blanks
// trimmed.
class NavigationTest : public TableTest {
protected:
    // Players "P1" to "Pn", each a record.
    void players(int n) {
        FCREAARCHIVIOGIOCATORI(session.context);
        tables.open("giocatori");
        for (int i = 1; i <= n; ++i) appendPlayer("P" + std::to_string(i));
        // Whatever record the appends left current, every test starts on P1.
        tables.goTop();
    }
    std::string name() { return runtime::trimmedRight(tables.text("nominativo")); }
    // Names visited by a walk from the top.
    std::string walk(const table::Condition& condition = {}) {
        std::string visited;
        // As the tests show, the walk runs from the top and leaves the area on eof. The condition
        // only decides which records reach the body.
        tables.forEach([&] { visited += name() + " "; }, condition);
        return visited;
    }
    table::Condition nameIsNot(std::string excluded) {
        // excluded is captured by copy, so the condition outlives the argument.
        return [this, excluded] { return name() != excluded; };
    }
};

TEST_F(NavigationTest, TopBottomSkipAndSkipBackInRecordOrder) {
    players(3);
    EXPECT_EQ(tables.recordNumber(), 1);
    EXPECT_FALSE(tables.bof());
    tables.skip();
    EXPECT_EQ(name(), "P2");
    tables.goBottom();
    EXPECT_EQ(tables.recordNumber(), 3);
    tables.skip();
    EXPECT_TRUE(tables.eof());
    // Past the last record the area sits on the phantom, numbered count + 1 = 4.
    EXPECT_EQ(tables.recordNumber(), 4);
    tables.skip();  // stays on the phantom record
    EXPECT_EQ(tables.recordNumber(), 4);
    tables.skip(-1);  // from the phantom record: the last one
    EXPECT_EQ(tables.recordNumber(), 3);
    // Skipping back past the first record stops on record 1 and sets bof without eof.
    tables.skip(-5);
    EXPECT_EQ(tables.recordNumber(), 1);
    EXPECT_TRUE(tables.bof());
    EXPECT_FALSE(tables.eof());
    tables.skip();
    EXPECT_FALSE(tables.bof());
}

TEST_F(NavigationTest, TheFilterHidesRecordsFromEveryNavigation) {
    players(4);
    tables.setFilter(nameIsNot("P1"), "nominativo <> \"P1\"");
    EXPECT_EQ(tables.filterText(), "nominativo <> \"P1\"");
    EXPECT_EQ(name(), "P1");  // setting it does not move the current record
    tables.skip();
    EXPECT_EQ(name(), "P2");
    tables.skip(-1);
    // No visible record lies before P2, so the skip back sets bof and stays on P2.
    EXPECT_TRUE(tables.bof());
    EXPECT_EQ(name(), "P2");  // the first record of the view
    // The new filter replaces the old one: P1 shows again and only P4 is hidden.
    tables.setFilter(nameIsNot("P4"), "x");
    tables.goBottom();
    EXPECT_EQ(name(), "P3");
    EXPECT_EQ(walk(), "P1 P2 P3 ");
    EXPECT_TRUE(tables.eof());
    tables.clearFilter();
    EXPECT_EQ(walk(), "P1 P2 P3 P4 ");
}

TEST_F(NavigationTest, AFilterThatNoRecordPassesShowsOnlyThePhantom) {
    players(2);
    tables.setFilter([] { return false; }, ".F.");
    tables.goTop();
    // With no record visible, goTop lands on the phantom, where eof and bof both hold, and
    // goBottom and skip(-1) stay there.
    EXPECT_TRUE(tables.eof());
    EXPECT_TRUE(tables.bof());
    tables.goBottom();
    EXPECT_TRUE(tables.eof());
    tables.skip(-1);
    EXPECT_TRUE(tables.eof());
    EXPECT_TRUE(tables.bof());
    EXPECT_EQ(walk(), "");
}

TEST_F(NavigationTest, LocateFindsMarkedRecordsAndFoundLastsUntilTheNextMove) {
    players(3);
    tables.goTo(2);
    tables.markDeleted();
    // locate also stops on a record marked deleted, and the hit sets found.
    EXPECT_TRUE(tables.locate([this] { return name() == "P2"; }));
    EXPECT_TRUE(tables.found());
    EXPECT_TRUE(tables.isDeleted());
    EXPECT_EQ(tables.recordNumber(), 2);
    tables.skip();
    EXPECT_FALSE(tables.found());
    EXPECT_FALSE(tables.locate([this] { return name() == "P9"; }));
    EXPECT_FALSE(tables.found());
    // A locate that finds nothing leaves the area on eof with found cleared.
    EXPECT_TRUE(tables.eof());
    tables.setFilter(nameIsNot("P2"), "");
    EXPECT_FALSE(tables.locate([this] { return name() == "P2"; }));  // the filter holds for locate too
}

TEST_F(NavigationTest, TheWalkVisitsMarkedRecordsAndHonoursItsCondition) {
    players(4);
    tables.goTo(3);
    tables.markDeleted();
    EXPECT_EQ(walk(), "P1 P2 P3 P4 ");
    // The condition skips the marked P3 for the body, and the walk still ends on eof.
    EXPECT_EQ(walk([this] { return !tables.isDeleted(); }), "P1 P2 P4 ");
    EXPECT_TRUE(tables.eof());
}

TEST_F(NavigationTest, ChangesInTheWalkReachTheFile) {
    players(3);
    // Each record's change reaches the file by the close, the last one included.
    tables.forEach([this] { tables.put("nominativo", "X" + name()); });
    tables.close();
    const std::string file = readFile("giocatori.dbf");
    EXPECT_EQ(recordBytes(file, 66, 21, 1).substr(0, 4), " XP1");
    EXPECT_EQ(recordBytes(file, 66, 21, 3).substr(0, 4), " XP3");
}

TEST_F(NavigationTest, TwoAreasKeepTheirOwnRecordFilterAndFound) {
    players(3);
    tables.close();
    FCREAARCHIVIOPARTITE(session.context);
    tables.select(1);
    tables.open("giocatori");
    tables.select(2);
    tables.open("partite");
    appendGame("P1", "P2", 1, 0, 1, 0);
    appendGame("P3", "P1", 0.5, 0.5, 1, 0);
    tables.goTop();
    // This filter, like the record, belongs to area 2 only.
    tables.setFilter([this] { return tables.number("turno").value == 1; }, "turno = 1");

    tables.select(1);
    tables.goBottom();
    EXPECT_TRUE(tables.locate([this] { return name() == "P3"; }));
    EXPECT_TRUE(tables.filterText().empty());
    tables.select(2);
    EXPECT_FALSE(tables.found());
    EXPECT_EQ(tables.recordNumber(), 1);
    EXPECT_EQ(tables.filterText(), "turno = 1");

    // A walk over area 1 that reads area 2 in its body: each step stays in area 1.
    tables.select(1);
    std::string pairs;
    tables.forEach([&] {
        const std::string player = name();
        tables.select(2);
        double points = 0;
        // The inner walk leaves area 2 on eof each time, and selecting area 1 again resumes the
        // outer walk where it was.
        tables.forEach([&] {
            if (runtime::trimmedRight(tables.text("giocat1")) == player) points += tables.number("risult1").value;
            if (runtime::trimmedRight(tables.text("giocat2")) == player) points += tables.number("risult2").value;
        });
        tables.select(1);
        pairs += player + "=" + std::to_string(points).substr(0, 3) + " ";
    });
    // P1 scores 1 in game 1 and 0.5 in game 2, 1.5 in all. to_string gives six decimals, cut here
    // to three characters.
    EXPECT_EQ(pairs, "P1=1.5 P2=0.0 P3=0.5 ");
    tables.closeAll();
    EXPECT_EQ(tables.currentArea(), 1);
    EXPECT_FALSE(tables.isOpen());
    tables.select(2);
    EXPECT_FALSE(tables.isOpen());
    // 226 header bytes + 2 records of 58 + the end mark.
    EXPECT_EQ(readFile("partite.dbf").size(), 226u + 2 * 58 + 1);
}

TEST_F(NavigationTest, GoToIgnoresTheFilter) {
    players(3);
    tables.setFilter(nameIsNot("P2"), "");
    tables.goTo(2);
    EXPECT_EQ(name(), "P2");
    // Record 7 lies past the 3 records, so goTo lands on eof.
    tables.goTo(7);
    EXPECT_TRUE(tables.eof());
}

// ---- Pack -------------------------------------------------------------------------

class PackTest : public NavigationTest {};

TEST_F(PackTest, WithNoRecordMarkedTheFileStaysByteForByte) {
    players(3);
    tables.close();
    std::string file = readFile("giocatori.dbf");
    file[1] = 99;  // an older date that the pack must leave
    writeFile("giocatori.dbf", file);
    tables.open("giocatori");
    // With nothing marked the pack rewrites nothing, so even the old date byte stays.
    tables.pack();
    tables.close();
    EXPECT_EQ(readFile("giocatori.dbf"), file);
}

TEST_F(PackTest, MarkedRecordsGoAndTheLaterOnesMoveUp) {
    players(4);
    tables.goTo(2);
    tables.markDeleted();
    // The pack's header rewrite takes its date bytes from this clock.
    session.clock.setToday({2028, 2, 29});
    tables.pack();
    EXPECT_EQ(tables.recordCount(), 3);
    EXPECT_EQ(tables.recordNumber(), 1);
    EXPECT_EQ(walk(), "P1 P3 P4 ");
    const std::string file = readFile("giocatori.dbf");  // already written, before the close
    // 66 + 3 × 21 + 1 = 130 bytes, and byte 4 now counts 3.
    ASSERT_EQ(file.size(), 66u + 3 * 21 + 1);
    EXPECT_EQ(file[4], 3);
    EXPECT_EQ(file.substr(1, 3), std::string("\x80\x02\x1d", 3));
    // P3 moved up into record 2.
    EXPECT_EQ(recordBytes(file, 66, 21, 2).substr(0, 3), " P3");
    EXPECT_EQ(file.back(), '\x1a');
    tables.close();
    EXPECT_EQ(readFile("giocatori.dbf"), file);
}

TEST_F(PackTest, WithEveryRecordMarkedTheFileIsAsLongAsANewOne) {
    players(3);
    tables.forEach([this] { tables.markDeleted(); });
    tables.pack();
    EXPECT_TRUE(tables.eof());
    EXPECT_EQ(tables.recordCount(), 0);
    tables.close();
    const std::string file = readFile("giocatori.dbf");
    // With no records left, the file is the header plus the end mark, 67 bytes like a new one.
    EXPECT_EQ(file.size(), 67u);
    EXPECT_EQ(file[4], 0);
}

TEST_F(PackTest, APendingMarkIsWrittenFirstAndAppendsAfterThePackReachTheHeader) {
    players(2);
    tables.goTo(1);
    tables.markDeleted();  // still pending when the pack starts
    // The pack writes the pending mark first, so P1 is removed.
    tables.pack();
    appendPlayer("P9");
    tables.close();
    const std::string file = readFile("giocatori.dbf");
    // 66 + 2 × 21 + 1 bytes: P2, then the appended P9, counted in the header by the close.
    ASSERT_EQ(file.size(), 66u + 2 * 21 + 1);
    EXPECT_EQ(file[4], 2);
    EXPECT_EQ(recordBytes(file, 66, 21, 1).substr(0, 3), " P2");
    EXPECT_EQ(recordBytes(file, 66, 21, 2).substr(0, 3), " P9");
}

}  // namespace
}  // namespace griv::testing
