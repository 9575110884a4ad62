// Tables read and written by independent programs: dbfread reads what the engine
// writes, and the engine works on a table that python3-dbf wrote.

#include "platform/runtime/Text.h"
#include "support/TableFileChecks.h"
#include "support/TableFixture.h"

namespace griv::testing {
namespace {

class PeerTest : public TableTest {
protected:
    void SetUp() override {
        // An empty result means no python3 with both modules, so every peer test is skipped rather
        // than failed.
        if (pythonWithPeerModules().empty()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
    }
};

TEST_F(PeerTest, DbfreadReadsWhatTheEngineWrites) {
    FCREAARCHIVIOPARTITE(session.context);
    tables.open("partite");
    appendGame("Anna", "Bruno", 1, 0, 1, 1.5);
    // Record 2, marked deleted below; dbfread lists deleted records after the live ones.
    appendGame("Carla \x82", "Dario", 0.5, 0.5, 12, 0);
    tables.append();  // never given values: blank numbers
    tables.put("giocat1", std::string("Elena"));
    // The overflowing 999.9 is written as asterisks, which dbfread reads as None, and the engine
    // records error 1021.
    appendGame("Franco", "Gina", -1, 999.9, 999, 999.99);  // 999.9 does not fit in 4: asterisks
    EXPECT_EQ(errors.codes(), (std::vector<int>{1021}));
    tables.goTo(2);
    tables.markDeleted();
    tables.close();
    // The new record follows the four already written; the count of 5 includes the deleted one.
    tables.open("partite");  // a second session appending
    appendGame("Hugo", "Ida", 0, 1, 2, 3.25);
    tables.close();
    EXPECT_EQ(readWithDbfread("partite.dbf"),
              "count 5\n"
              "fields GIOCAT1:C:20:0 GIOCAT2:C:20:0 RISULT1:N:4:1 RISULT2:N:4:1 TURNO:N:3:0 TOTPUNTI:N:6:2\n"
              "record Anna|Bruno|1.0|0.0|1|1.5\n"
              "record Elena||None|None|None|None\n"
              "record Franco|Gina|-1.0|None|999|999.99\n"
              "record Hugo|Ida|0.0|1.0|2|3.25\n"
              "deleted Carla é|Dario|0.5|0.5|12|0.0\n");
}

TEST_F(PeerTest, DbfreadReadsAPackedTableAndAnEmptyOne) {
    FCREAARCHIVIOGIOCATORI(session.context);
    // A new empty table: just the header, no records.
    EXPECT_EQ(readWithDbfread("giocatori.dbf"), "count 0\nfields NOMINATIVO:C:20:0\n");
    tables.open("giocatori");
    for (const char* name : {"A", "B", "C"}) appendPlayer(name);
    tables.goTo(1);
    tables.markDeleted();
    // Packing drops the deleted record for good: dbfread sees neither it nor a deleted line.
    tables.pack();
    tables.close();
    EXPECT_EQ(readWithDbfread("giocatori.dbf"), "count 2\nfields NOMINATIVO:C:20:0\nrecord B\nrecord C\n");
}

TEST_F(PeerTest, TheEngineWorksOnATableThatAnotherProgramWrote) {
    // An empty reply from the script means it wrote the table without error.
    ASSERT_EQ(runPeerScript("write_table.py", "peer.dbf"), "");
    const std::string written = readFile("peer.dbf");
    tables.open("peer");
    ASSERT_TRUE(errors.failures.empty());
    ASSERT_EQ(tables.recordCount(), 3);
    EXPECT_EQ(tables.text("nome"), "Anna" + std::string(16, ' '));
    EXPECT_TRUE(isNumber(tables.get("punti"), 1.5, 5, 1));
    tables.goBottom();
    EXPECT_TRUE(isNumber(tables.get("turno"), 0, 3, 0));
    // goBottom is the third record, whose turno goes from 0 to 7.
    tables.put("turno", runtime::Number::whole(7));
    tables.goTo(2);
    tables.markDeleted();
    tables.append();
    tables.put("nome", std::string("Dora"));
    tables.put("punti", runtime::Number::whole(2));
    tables.close();
    const std::string after = readFile("peer.dbf");
    EXPECT_EQ(after.substr(12, 20), written.substr(12, 20));  // its reserved bytes, byte 28 apart, stay
    // With three fields the descriptors end at 32 + 3 × 32 = 128, and byte 128 holds the
    // descriptor terminator.
    EXPECT_EQ(after.substr(32, 129 - 32), written.substr(32, 129 - 32));  // its own header length and descriptors
    EXPECT_EQ(readWithDbfread("peer.dbf"),
              "count 4\n"
              "fields NOME:C:20:0 PUNTI:N:5:1 TURNO:N:3:0\n"
              "record Anna|1.5|1\n"
              "record Carla|None|7\n"
              "record Dora|2.0|None\n"
              "deleted Bruno|0.0|12\n");
}

}  // namespace
}  // namespace griv::testing
