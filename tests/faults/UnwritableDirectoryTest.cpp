// A working directory that takes no new file (mode 0555, for a user whom file
// modes bind): no side file can be made there, so temp.ntx and the reports cannot
// be replaced through one. An old file of the program's own, regular and with a
// single name, is emptied and written in place instead, and a failure while
// writing it is a write error; where there is no such file, the file cannot be
// created: 1006 for temp.ntx, after whose Default the operation goes on in record
// order, and 2015 for a report, which is then written nowhere.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "platform/table/NtxFile.h"
#include "results/ResultOperations.h"
#include "store/Schema.h"
#include "support/FileSizeLimit.h"
#include "support/KeyReadSession.h"
#include "support/MessageShown.h"
#include "support/ReportOperations.h"
#include "support/ScriptedErrorHandler.h"
#include "support/TournamentTables.h"

namespace griv::testing {
namespace {

ino_t inodeOf(const char* name) {
    struct stat status {};
    return ::lstat(name, &status) == 0 ? status.st_ino : 0;
}

// The first player of the game shown on a row of the games view.
std::string firstPlayerShown(const screen::Screen& shown, int row) {
    return runtime::trimmed(shown.rowText(row, 10, 29));
}

class UnwritableDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    }
    void TearDown() override { takeNewFiles(true); }
    void takeNewFiles(bool takes) const {
        std::filesystem::permissions(session.directory.path(), std::filesystem::perms(takes ? 0755 : 0555));
    }
    // Four players and their two games, board order not record order.
    void tournament() {
        writeTournament(session.context, {"Rossi", "Verdi", "Bianchi", "Neri"}, twoBoardsOutOfRecordOrder());
        ASSERT_TRUE(errors.failures.empty());
    }
    const std::vector<screen::Screen>& screens() const { return session.backend.screens; }

    KeyReadSession session;
    ScriptedErrorHandler errors{session.context};  // Default to every failure
    table::WorkAreas& tables = session.context.tables;
};

TEST_F(UnwritableDirectory, AnIndexThatCannotBeCreatedIs1006AndTheViewGoesOnInRecordOrder) {
    tournament();
    takeNewFiles(false);
    session.keys({key::Esc});
    FVISUALIZZAPARTITE(session.context);
    ASSERT_EQ(errors.codes(), (std::vector<int>{1006, 2015}));
    EXPECT_EQ(runtime::errorText(errors.failures[0]), "Error TABLE/1006  Create error: temp.ntx");
    EXPECT_EQ(errors.failures[0].osCode, std::optional<int>(EACCES));
    EXPECT_TRUE(errors.failures[0].canRetry);
    EXPECT_TRUE(errors.failures[0].canDefault);
    // No old report to write in place: the report cannot be created.
    EXPECT_EQ(runtime::errorText(errors.failures[1]), "Error TABLE/2015  Create error: partite.txt");
    ASSERT_EQ(screens().size(), 1u) << "the view, and no done notice";
    EXPECT_EQ(firstPlayerShown(screens()[0], 2), "Rossi");
    EXPECT_EQ(firstPlayerShown(screens()[0], 3), "Bianchi");
    EXPECT_FALSE(std::filesystem::exists("temp.ntx"));
    EXPECT_FALSE(std::filesystem::exists("partite.txt"));
    EXPECT_FALSE(tables.isOpen());
}

// An old temp.ntx, longer than the new one, holds exactly what a build beside it
// would have written; a key that moves afterwards is written in place again.
TEST_F(UnwritableDirectory, AnOldIndexIsEmptiedAndWrittenInPlace) {
    tournament();
    const auto byName = [this] { return tables.get("nominativo"); };
    tables.open(store::kPlayersTable);
    tables.buildIndex("temp", "field->nominativo", byName);
    tables.close();
    const std::string built = readFile("temp.ntx");
    writeFile("temp.ntx", std::string(5000, 'o'));
    const ino_t inode = inodeOf("temp.ntx");
    takeNewFiles(false);

    tables.open(store::kPlayersTable);
    tables.buildIndex("temp", "field->nominativo", byName);
    EXPECT_TRUE(tables.hasIndex());
    EXPECT_EQ(readFile("temp.ntx"), built);
    tables.goTo(1);
    tables.put("nominativo", std::string("Aldo"));
    tables.goTop();
    EXPECT_EQ(runtime::trimmed(tables.text("nominativo")), "Aldo");
    tables.close();

    EXPECT_TRUE(errors.failures.empty()) << runtime::errorText(errors.failures.front());
    const table::ntx::Walk read = table::ntx::read(readFile("temp.ntx"));
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.header.updateCounter, 2);
    std::vector<std::uint32_t> order;
    for (const auto& entry : read.entries) order.push_back(entry.record);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{1, 3, 4, 2}));  // Aldo, Bianchi, Neri, Verdi
    EXPECT_EQ(inodeOf("temp.ntx"), inode);
    EXPECT_FALSE(std::filesystem::exists("temp.ntx.new"));
}

// Each report over an old one, longer than the new: the bytes a writable directory
// gets, the done notice, and the old file kept under its name. The operations that
// build temp.ntx write the old one in place too.
TEST_F(UnwritableDirectory, EveryReportIsWrittenInPlaceAndItsNoticeShows) {
    tournament();
    for (const ReportOperation& c : reportOperations()) {
        SCOPED_TRACE(c.report);
        const auto run = [&] {
            session.backend.screens.clear();
            for (const int k : c.keys) session.keys({k});
            EXPECT_THROW(c.operation(session.context), console::ScriptExhausted) << "no notice waited";
            ASSERT_FALSE(screens().empty());
            EXPECT_TRUE(showsMessage(screens().back(), {c.notice})) << session.script.dump();
            tables.closeAll();
        };
        takeNewFiles(true);
        run();
        const std::string written = readFile(c.report);
        writeFile(c.report, std::string(written.size() + 300, 'o'));
        const ino_t inode = inodeOf(c.report);
        takeNewFiles(false);
        run();
        EXPECT_EQ(readFile(c.report), written);
        EXPECT_EQ(inodeOf(c.report), inode);
        EXPECT_TRUE(errors.failures.empty()) << runtime::errorText(errors.failures.front());
        errors.failures.clear();
    }
}

// No room for what is written in place (a file-size limit): each file gets its
// write error once. After Default the view goes on in record order, nothing writes
// temp.ntx again, and the report's done notice stays away.
TEST_F(UnwritableDirectory, AWriteInPlaceWithoutRoomIs1011AndNoNotice) {
    tournament();
    writeFile("temp.ntx", "old index");
    writeFile("partite.txt", "old report");
    takeNewFiles(false);
    session.keys({key::Esc});
    {
        FileSizeLimit limit(100);  // temp.ntx takes 2,048 bytes, the report 119
        FVISUALIZZAPARTITE(session.context);
    }
    ASSERT_EQ(errors.codes(), (std::vector<int>{1011, 1011}));
    EXPECT_EQ(runtime::errorText(errors.failures[0]), "Error TABLE/1011  Write error: temp.ntx");
    EXPECT_EQ(runtime::errorText(errors.failures[1]), "Error TABLE/1011  Write error: partite.txt");
    for (const runtime::Failure& failure : errors.failures) {
        EXPECT_EQ(failure.osCode, std::optional<int>(EFBIG));
        EXPECT_TRUE(failure.canRetry);
        EXPECT_TRUE(failure.canDefault);
    }
    ASSERT_EQ(screens().size(), 1u) << "the view, and no done notice";
    EXPECT_EQ(firstPlayerShown(screens()[0], 2), "Rossi");
    // Emptied, then cut short at the limit.
    EXPECT_LE(std::filesystem::file_size("temp.ntx"), 100u);
    EXPECT_LE(std::filesystem::file_size("partite.txt"), 100u);
}

// What cannot be written in place keeps the create error: a second name for the
// file (a hard link), whose bytes stay, or a symbolic link.
TEST_F(UnwritableDirectory, ALinkUnderTheNameIsStillACreateError) {
    struct Case {
        const char* name;
        bool hard;
        int code;
    };
    const Case cases[] = {
        {"temp.ntx", true, 1006},
        {"giocatori.txt", true, 2015},
        {"temp.ntx", false, 1006},
        {"giocatori.txt", false, 2015},
    };
    tournament();
    const std::string other = "the other name's bytes";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.hard ? ", hard link" : ", symbolic link"));
        takeNewFiles(true);
        std::filesystem::remove(c.name);
        writeFile("other.txt", other);
        ASSERT_EQ(c.hard ? ::link("other.txt", c.name) : ::symlink("other.txt", c.name), 0);
        takeNewFiles(false);
        errors.failures.clear();
        tables.open(store::kPlayersTable);
        if (std::string(c.name) == "temp.ntx") {
            tables.buildIndex("temp", "field->nominativo", [this] { return tables.get("nominativo"); });
            EXPECT_FALSE(tables.hasIndex());
        } else {
            EXPECT_FALSE(tables.listToFile({[this] { return tables.get("nominativo"); }}, c.name));
        }
        tables.close();
        EXPECT_EQ(errors.codes(), (std::vector<int>{c.code}));
        EXPECT_EQ(readFile("other.txt"), other);
    }
}

}  // namespace
}  // namespace griv::testing
