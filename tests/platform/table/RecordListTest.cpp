// The record list file: one line per record visited, CR LF first, 0x1A at the end.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/runtime/Text.h"
#include "support/TableFixture.h"

namespace griv::testing {
namespace {

class RecordListTest : public TableTest {
protected:
    // The function reads the field each time it is called, so during a listing it gives the
    // current record's value. name must outlive it; string literals do.
    table::ValueFunction field(const char* name) {
        return [this, name] { return tables.get(name); };
    }
    // Five values per line: both names, both results and the round.
    std::vector<table::ValueFunction> gameValues() {
        return {field("giocat1"), field("giocat2"), field("risult1"), field("risult2"), field("turno")};
    }
    // Two games: Anna–Bruno with results 1 and 0 in round 3, then Carla–Anna in round 3 with no
    // results written. goTop leaves the listing to start from the first record.
    void games() {
        FCREAARCHIVIOPARTITE(session.context);
        tables.open("partite");
        appendGame("Anna", "Bruno", 1, 0, 3, 0);
        tables.append();  // no result, blank numbers
        tables.put("giocat1", std::string("Carla"));
        tables.put("giocat2", std::string("Anna"));
        tables.put("turno", runtime::Number::whole(3));
        tables.goTop();
    }
};

// Each line is CR LF, a flag column (a space, or "*" for a marked record), and then the values.
// Each value is followed by one space and padded to its width, here a 20-character name.
TEST_F(RecordListTest, OnePlayerWithAnElevenCharacterName) {
    FCREAARCHIVIOGIOCATORI(session.context);
    tables.open("giocatori");
    appendPlayer("Abcdefghijk");
    tables.listToFile({field("nominativo")}, "giocatori.txt");
    EXPECT_EQ(readFile("giocatori.txt"), "\r\n Abcdefghijk" + std::string(9, ' ') + " \x1a");
    EXPECT_TRUE(tables.eof());
}

// The 300 old bytes must go: an empty table writes only the 0x1A end mark, with no CR LF.
TEST_F(RecordListTest, AnEmptyTableListsTheEndMarkAloneAndAnOldFileIsEmptiedFirst) {
    writeFile("giocatori.txt", std::string(300, 'o'));
    FCREAARCHIVIOGIOCATORI(session.context);
    tables.open("giocatori");
    tables.listToFile({field("nominativo")}, "giocatori.txt");
    EXPECT_EQ(readFile("giocatori.txt"), "\x1a");
}

// Numbers are right-aligned in their field widths, 4 with one decimal for results and 3 for the
// round, and blank numbers list as 0.0. Each line is 1 flag + 20 + 1 + 20 + 1 + 4 + 1 + 4 + 1 + 3
// + 1 = 57 characters after CR LF.
TEST_F(RecordListTest, GamesListTheirNumbersInTheFieldWidth) {
    games();
    tables.listToFile(gameValues(), "partite.txt");
    const std::string line1 = "\r\n Anna" + std::string(16, ' ') + " Bruno" + std::string(15, ' ') + "  1.0  0.0   3 ";
    const std::string line2 = "\r\n Carla" + std::string(15, ' ') + " Anna" + std::string(16, ' ') + "  0.0  0.0   3 ";
    EXPECT_EQ(readFile("partite.txt"), line1 + line2 + "\x1a");
    EXPECT_EQ(line1.size(), 2u + 57u);
}

// A marked record is still listed, with "*" in the flag column. Once the filter is set, only the
// record whose giocat2 is Anna is listed.
TEST_F(RecordListTest, MarkedRecordsShowTheirFlagAndTheFilterHolds) {
    games();
    tables.goTo(2);
    tables.markDeleted();
    tables.listToFile({field("giocat1")}, "all.txt");
    EXPECT_EQ(readFile("all.txt"), "\r\n Anna" + std::string(16, ' ') + " \r\n*Carla" + std::string(15, ' ') + " \x1a");
    tables.setFilter([this] { return runtime::trimmedRight(tables.text("giocat2")) == "Anna"; }, "");
    tables.listToFile({field("giocat1")}, "scheda.txt");
    EXPECT_EQ(readFile("scheda.txt"), "\r\n*Carla" + std::string(15, ' ') + " \x1a");
}

// The exclusive flock makes the listing's create fail with error 2015. The first answer, Retry,
// meets the same lock again, and Default then gives up, so exactly two failures occur and "old"
// stays. The records are still walked to the end.
TEST_F(RecordListTest, AHeldFileGivesCreateErrorRetryAndDefault) {
    games();
    writeFile("partite.txt", "old");
    const int holder = ::open("partite.txt", O_RDWR);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    errors.answer(runtime::Recovery::Retry);
    errors.answer(runtime::Recovery::Default);
    tables.listToFile(gameValues(), "partite.txt");
    ASSERT_EQ(errors.codes(), (std::vector<int>{2015, 2015}));
    EXPECT_EQ(runtime::errorText(errors.failures[0]), "Error TABLE/2015  Create error: partite.txt");
    EXPECT_TRUE(errors.failures[0].canRetry);
    EXPECT_TRUE(errors.failures[0].canDefault);
    EXPECT_EQ(readFile("partite.txt"), "old");
    EXPECT_TRUE(tables.eof());  // the listing still ran
    ::close(holder);

    // Once the file is free, Retry writes it.
    errors.failures.clear();
    // This handler releases the lock before answering Retry, so the second try creates the file:
    // two 59-byte lines plus the end mark, 119 bytes.
    const int again = ::open("partite.txt", O_RDWR);
    ASSERT_EQ(::flock(again, LOCK_EX), 0);
    struct FreeingHandler final : runtime::ErrorHandler {
        int descriptor;
        explicit FreeingHandler(int d) : descriptor(d) {}
        runtime::Recovery handle(const runtime::Failure&) override {
            ::close(descriptor);
            return runtime::Recovery::Retry;
        }
    } freeing(again);
    session.context.errorHandler = &freeing;
    tables.listToFile(gameValues(), "partite.txt");
    // Restores the scripted handler so later failures reach errors again.
    session.context.errorHandler = &errors;
    EXPECT_EQ(readFile("partite.txt").size(), 2 * 59u + 1);
}

}  // namespace
}  // namespace griv::testing
