// The temporary index as the controlling order: the build, the order kept in
// memory and in temp.ntx, updates on key changes and appends, the pack.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/runtime/Text.h"
#include "platform/table/IndexKeys.h"
#include "platform/table/NtxFile.h"
#include "support/TableFixture.h"

namespace griv::testing {
namespace {

using runtime::Number;

class TableIndexTest : public TableTest {
protected:
    const char* roundExpression = "field->turno";
    const char* boardExpression = "Str( field->turno ) + Descend( Str( field->totpunti ) )";

    table::KeyFunction roundKey() {
        return [this] { return tables.get("turno"); };
    }
    table::KeyFunction boardKey() {
        return [this] {
            return table::Value(table::numberKey(tables.number("turno")) +
                                table::descendingKey(table::numberKey(tables.number("totpunti"))));
        };
    }
    // Games given as (round, totpunti); the first player names the record ("G1", "G2", ...).
    void games(std::initializer_list<std::pair<int, double>> list) {
        FCREAARCHIVIOPARTITE(session.context);
        tables.open("partite");
        int n = 0;
        for (const auto& [round, total] : list) appendGame("G" + std::to_string(++n), "X", 0, 0, round, total);
        tables.goTop();
    }
    std::string walk() {
        std::string visited;
        tables.forEach([&] { visited += runtime::trimmedRight(tables.text("giocat1")) + " "; });
        return visited;
    }
    // The record numbers in temp.ntx, in tree order; the tree must be sound.
    std::vector<std::uint32_t> fileOrder() {
        const table::ntx::Walk read = table::ntx::read(readFile("temp.ntx"));
        EXPECT_EQ(read.problem, "");
        std::vector<std::uint32_t> records;
        for (const auto& entry : read.entries) records.push_back(entry.record);
        return records;
    }
    std::vector<std::uint32_t> memoryOrder() {
        std::vector<std::uint32_t> records;
        tables.forEach([&] { records.push_back(static_cast<std::uint32_t>(tables.recordNumber())); });
        return records;
    }
};

TEST_F(TableIndexTest, AnIndexOnAnEmptyTableHoldsNoKey) {
    games({});
    tables.buildIndex("temp", roundExpression, roundKey());
    EXPECT_TRUE(tables.hasIndex());
    EXPECT_EQ(tables.indexExpression(), roundExpression);
    EXPECT_TRUE(tables.eof());
    tables.goBottom();
    EXPECT_TRUE(tables.eof());
    EXPECT_EQ(tables.number("turno").value + 1, 1);
    const table::ntx::Walk read = table::ntx::read(readFile("temp.ntx"));
    EXPECT_EQ(read.problem, "");
    EXPECT_TRUE(read.entries.empty());
    EXPECT_EQ(read.header.keyLength, 3);
    EXPECT_EQ(read.header.expression, roundExpression);
}

TEST_F(TableIndexTest, GoBottomByRoundGivesTheLastGameOfTheLastRound) {
    games({{1, 0}, {3, 0}, {2, 0}, {3, 0}, {1, 0}});
    tables.buildIndex("temp", roundExpression, roundKey());
    EXPECT_EQ(walk(), "G1 G5 G3 G2 G4 ");
    tables.goBottom();
    EXPECT_EQ(tables.recordNumber(), 4);
    EXPECT_EQ(fileOrder(), (std::vector<std::uint32_t>{1, 5, 3, 2, 4}));
}

TEST_F(TableIndexTest, BoardOrderIsRoundUpThenPointsDownThenRecordOrder) {
    games({{10, 1}, {9, 0.5}, {9, 2}, {10, 1}, {9, 0.5}, {10, 3.5}});
    tables.buildIndex("temp", boardExpression, boardKey());
    EXPECT_EQ(walk(), "G3 G2 G5 G6 G1 G4 ");
    tables.goTop();
    tables.skip(-1);
    EXPECT_TRUE(tables.bof());
    EXPECT_EQ(tables.recordNumber(), 3);
    tables.goBottom();
    tables.skip(-1);
    EXPECT_EQ(tables.recordNumber(), 1);
}

TEST_F(TableIndexTest, TheBuildStartsOnTheFirstRecordThatPassesTheFilter) {
    games({{2, 0}, {1, 0}, {1, 0}});
    tables.setFilter([this] { return tables.recordNumber() != 2; }, "RecNo() <> 2");
    tables.buildIndex("temp", roundExpression, roundKey());
    EXPECT_EQ(tables.recordNumber(), 3);
    EXPECT_EQ(fileOrder(), (std::vector<std::uint32_t>{2, 3, 1}));  // the index holds every record
}

TEST_F(TableIndexTest, AChangedKeyMovesItsRecordWhenTheRecordIsWritten) {
    games({{1, 0}, {2, 0}, {3, 0}});
    tables.buildIndex("temp", roundExpression, roundKey());
    tables.put("turno", Number::whole(5));  // G1 goes last
    EXPECT_EQ(fileOrder(), (std::vector<std::uint32_t>{1, 2, 3}));  // not yet written
    tables.skip();
    EXPECT_TRUE(tables.eof());  // it was written and moved; the skip went on from its new place
    EXPECT_EQ(walk(), "G2 G3 G1 ");
    EXPECT_EQ(fileOrder(), memoryOrder());
    tables.goTo(3);
    tables.put("turno", Number::whole(2));  // equal to G2's: record order among equals
    tables.goTop();
    EXPECT_EQ(walk(), "G2 G3 G1 ");
    tables.goTo(2);
    tables.put("turno", Number::whole(2));  // unchanged key: nothing moves
    tables.goTop();
    EXPECT_EQ(fileOrder(), (std::vector<std::uint32_t>{2, 3, 1}));
}

TEST_F(TableIndexTest, AppendedRecordsJoinTheOrder) {
    games({{2, 0}, {4, 0}});
    tables.buildIndex("temp", roundExpression, roundKey());
    appendGame("G3", "X", 0, 0, 3, 0);
    appendGame("G4", "X", 0, 0, 1, 0);
    tables.goTop();
    EXPECT_EQ(walk(), "G4 G1 G3 G2 ");
    EXPECT_EQ(fileOrder(), (std::vector<std::uint32_t>{4, 1, 3, 2}));
    tables.close();
    EXPECT_EQ(readFile("partite.dbf").size(), 226u + 4 * 58 + 1);
    EXPECT_EQ(fileOrder(), (std::vector<std::uint32_t>{4, 1, 3, 2}));
}

TEST_F(TableIndexTest, ThePackRebuildsTheIndex) {
    games({{3, 0}, {1, 0}, {2, 0}, {1, 0}});
    tables.buildIndex("temp", roundExpression, roundKey());
    tables.goTo(2);
    tables.markDeleted();
    tables.pack();
    EXPECT_EQ(tables.recordNumber(), 3);  // the top in index order: old G4, now record 3
    EXPECT_EQ(walk(), "G4 G3 G1 ");
    EXPECT_EQ(fileOrder(), (std::vector<std::uint32_t>{3, 2, 1}));
}

TEST_F(TableIndexTest, ASecondBuildReplacesTheFileAndAnOldFileIsIgnored) {
    writeFile("temp.ntx", std::string(5000, '\x7f'));
    games({{2, 1}, {1, 2}});
    tables.buildIndex("temp", roundExpression, roundKey());
    tables.buildIndex("temp", boardExpression, boardKey());
    EXPECT_TRUE(errors.failures.empty());
    EXPECT_EQ(tables.indexExpression(), boardExpression);
    const table::ntx::Walk read = table::ntx::read(readFile("temp.ntx"));
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.header.keyLength, 9);
    EXPECT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[0].key, "  1" + table::descendingKey("  2.00"));
}

TEST_F(TableIndexTest, AHeldIndexFileGivesCreateErrorAndDefaultGoesOnInRecordOrder) {
    games({{2, 0}, {1, 0}});
    writeFile("temp.ntx", "held");
    const int holder = ::open("temp.ntx", O_RDWR);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    tables.buildIndex("temp", roundExpression, roundKey());
    ::close(holder);
    ASSERT_EQ(errors.codes(), (std::vector<int>{1006}));
    EXPECT_EQ(runtime::errorText(errors.failures[0]), "Error TABLE/1006  Create error: temp.ntx");
    EXPECT_TRUE(errors.failures[0].canRetry);
    EXPECT_FALSE(tables.hasIndex());
    EXPECT_EQ(walk(), "G1 G2 ");
    EXPECT_EQ(readFile("temp.ntx"), "held");
}

// Bytes 2 and 3 of temp.ntx count the header writes: 1 for the build's own, then one
// more at every rewrite of the open index (a moved key, an append, the pack); a
// write that moves nothing writes nothing, and a new build starts again from 1.
TEST_F(TableIndexTest, TheUpdateCounterCountsEveryHeaderWriteOfTheOpenIndex) {
    const auto counter = [] {
        const std::string file = readFile("temp.ntx");
        return table::ntx::read(file).header.updateCounter;
    };
    games({{1, 0}, {2, 0}, {3, 0}});
    tables.buildIndex("temp", roundExpression, roundKey());
    EXPECT_EQ(counter(), 1);
    tables.put("turno", Number::whole(5));
    tables.skip();
    EXPECT_EQ(counter(), 2);  // the moved key
    tables.goTo(2);
    tables.put("turno", Number::whole(2));
    tables.goTop();
    EXPECT_EQ(counter(), 2);  // the same key: no write
    appendGame("G4", "X", 0, 0, 4, 0);
    tables.goTop();
    EXPECT_EQ(counter(), 4);  // the append, then its key once written
    tables.goTo(1);
    tables.markDeleted();
    tables.pack();
    EXPECT_EQ(counter(), 5);  // the pack's rebuild
    EXPECT_EQ(fileOrder(), memoryOrder());
    tables.buildIndex("temp", roundExpression, roundKey());
    EXPECT_EQ(counter(), 1);  // a new file
}

TEST_F(TableIndexTest, TheIndexClosesWithItsTable) {
    games({{1, 0}});
    tables.buildIndex("temp", roundExpression, roundKey());
    tables.close();
    tables.open("partite");
    EXPECT_FALSE(tables.hasIndex());
    EXPECT_EQ(tables.indexExpression(), "");
    EXPECT_TRUE(std::filesystem::exists("temp.ntx"));
}

}  // namespace
}  // namespace griv::testing
