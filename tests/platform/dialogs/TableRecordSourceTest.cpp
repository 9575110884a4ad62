/*
 * Checks TableRecordSource over a filtered games table: its moves visit only records the filter
 * accepts, skip returns the signed count of steps actually made, and it stops on the first or last
 * accepted record instead of reaching end of file.
 */
#include "platform/dialogs/TableRecordSource.h"

#include <gtest/gtest.h>

#include "support/TableFixture.h"

namespace griv::dialogs {
namespace {

class TableRecordSourceTest : public testing::TableTest {
protected:
    void SetUp() override {
        FCREAARCHIVIOPARTITE(session.context);
        tables.open(store::kGamesTable);
        for (int i = 1; i <= 6; ++i) appendGame("A" + std::to_string(i), "B", 0, 0, i % 2 == 0 ? 2 : 1, 0);
        tables.goTop();
    }
    TableRecordSource source{tables};
};

TEST_F(TableRecordSourceTest, CountsOnlyTheStepsMadeAndNeverPassesTheEnds) {
    // Round 2 only: records 2, 4 and 6.
    tables.setFilter([this] { return tables.number("turno").value == 2; }, "field->turno == 2");
    source.goTop();
    EXPECT_EQ(source.recordNumber(), 2);
    struct Step {
        int count, moved, record;
    };
    // Each step starts where the last one ended: from 4, skip(5) finds only record 6 and returns
    // 1; from 6, skip(1) returns 0 and stays; from 4, skip(-9) reaches 2 and returns -1.
    const Step steps[] = {{1, 1, 4}, {5, 1, 6}, {1, 0, 6}, {0, 0, 6}, {-1, -1, 4}, {-9, -1, 2}, {-1, 0, 2}};
    for (const Step& s : steps) {
        EXPECT_EQ(source.skip(s.count), s.moved) << s.count;
        EXPECT_EQ(source.recordNumber(), s.record) << s.count;
        EXPECT_FALSE(source.eof());
    }
    source.goBottom();
    EXPECT_EQ(source.recordNumber(), 6);
}

TEST_F(TableRecordSourceTest, AnEmptyViewStaysOnThePhantomRecord) {
    tables.setFilter([] { return false; }, ".F.");
    source.goTop();
    EXPECT_TRUE(source.eof());
    EXPECT_EQ(source.skip(3), 0);
    EXPECT_EQ(source.skip(-3), 0);
    EXPECT_TRUE(source.eof());
    // Seven is one past the six appended records, which is the phantom record.
    EXPECT_EQ(source.recordNumber(), 7);
}

}  // namespace
}  // namespace griv::dialogs
