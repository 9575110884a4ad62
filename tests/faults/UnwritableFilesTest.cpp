// Files that cannot be written: a table, the games' report and temp.ntx stood in
// for by a directory of the same name (file modes do not stop root, a directory
// does). The program's own error handler shows its box with the code; "Retry"
// succeeds once the way is clear, "Default" goes on as the error rules say.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs/DefaultErrorHandler.h"
#include "platform/keyboard/KeyCodes.h"
#include "results/ResultOperations.h"
#include "support/ReportOperations.h"
#include "support/ShellCommand.h"
#include "support/TableFixture.h"

namespace griv::testing {
namespace {

// The program's handler, watched: each error box is captured as it shows, then
// `between` runs (clearing the way, or not) and the box gets `answer` (and what
// follows it gets the rest of those keys).
class WatchedHandler final : public runtime::ErrorHandler {
public:
    WatchedHandler(Session& session, std::string answer, std::function<void()> between = {})
        : session_(session), inner_(session.context), answer_(std::move(answer)), between_(std::move(between)) {
        session_.context.errorHandler = this;
    }
    ~WatchedHandler() override { session_.context.errorHandler = nullptr; }

    runtime::Recovery handle(const runtime::Failure& failure) override {
        try {
            return inner_.handle(failure);  // the script is empty: the box shows and waits
        } catch (const console::ScriptExhausted&) {
        }
        boxes.push_back(session_.backend.dump());
        if (between_) {
            between_();
            between_ = {};
        }
        session_.backend.text(answer_);
        return inner_.handle(failure);
    }
    std::vector<std::string> boxes;

private:
    Session& session_;
    dialogs::DefaultErrorHandler inner_;
    std::string answer_;
    std::function<void()> between_;
};

bool shows(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

class UnwritableFile : public ::testing::Test {
protected:
    Session session;
    std::filesystem::path file(const char* name) const { return session.directory.path() / name; }
    void block(const char* name) const {
        std::filesystem::create_directory(file(name));
        std::filesystem::create_directory(file(name) / "inside");  // not even an empty directory
    }
    void unblock(const char* name) const { std::filesystem::remove_all(file(name)); }
    void twoGames() {
        ScriptedErrorHandler none(session.context);
        FCREAARCHIVIOPARTITE(session.context);
        table::WorkAreas& tables = session.context.tables;
        tables.open(store::kGamesTable);
        for (const char* name : {"Rossi", "Verdi"}) {
            tables.append();
            tables.put("giocat1", std::string(name));
            tables.put("turno", runtime::Number::whole(1));
        }
        tables.close();
    }
};

TEST_F(UnwritableFile, TableCreationShowsCreateErrorAndRetryCreatesIt) {
    block("giocatori.dbf");
    WatchedHandler handler(session, "r", [&] { unblock("giocatori.dbf"); });
    FCREAARCHIVIOGIOCATORI(session.context);
    ASSERT_EQ(handler.boxes.size(), 1u);
    EXPECT_TRUE(shows(handler.boxes[0], "Error TABLE/1004  Create error: giocatori.dbf")) << handler.boxes[0];
    EXPECT_TRUE(shows(handler.boxes[0], " Quit    Retry    Default ")) << handler.boxes[0];
    EXPECT_EQ(readFile(file("giocatori.dbf")).size(), 67u);
}

TEST_F(UnwritableFile, TableCreationDefaultLeavesWhatWasThere) {
    block("giocatori.dbf");
    WatchedHandler handler(session, "d");
    FCREAARCHIVIOGIOCATORI(session.context);
    FCREAARCHIVIOPARTITE(session.context);  // the next creation goes on
    EXPECT_EQ(handler.boxes.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(file("giocatori.dbf") / "inside"));
    EXPECT_EQ(readFile(file("partite.dbf")).size(), 227u);
}

TEST_F(UnwritableFile, TableOpenShowsOpenErrorAndRetryOpensTheTablePutInPlace) {
    block("partite.dbf");
    WatchedHandler handler(session, "r", [&] {
        unblock("partite.dbf");
        twoGames();
    });
    session.context.tables.open(store::kGamesTable);
    ASSERT_EQ(handler.boxes.size(), 1u);
    EXPECT_TRUE(shows(handler.boxes[0], "Error TABLE/1001  Open error: partite.dbf")) << handler.boxes[0];
    EXPECT_TRUE(session.context.tables.isOpen());
    EXPECT_EQ(session.context.tables.recordCount(), 2);
    session.context.tables.close();
}

TEST_F(UnwritableFile, GamesReportShows2015AndRetryWritesTheReport) {
    twoGames();
    block("partite.txt");
    // Esc leaves the view; the box gets "r", the done notice Enter.
    WatchedHandler handler(session, "r\r", [&] { unblock("partite.txt"); });
    session.backend.keys({key::Esc});
    FVISUALIZZAPARTITE(session.context);
    ASSERT_EQ(handler.boxes.size(), 1u);
    EXPECT_TRUE(shows(handler.boxes[0], "Error TABLE/2015  Create error: partite.txt")) << handler.boxes[0];
    EXPECT_EQ(readFile(file("partite.txt")).size(), 2u * (2 + 1 + 21 + 21 + 5 + 5 + 4) + 1);
    EXPECT_TRUE(session.backend.scriptDone());
    EXPECT_FALSE(session.context.tables.isOpen());
}

// After Default to the report's create error the operation goes on as it would,
// but the notice that names the report, which was not written, is not shown.
TEST_F(UnwritableFile, AfterDefaultOnAReportTheNoticeNamingItIsNotShown) {
    twoGames();
    {
        ScriptedErrorHandler none(session.context);
        FCREAARCHIVIOGIOCATORI(session.context);
        table::WorkAreas& tables = session.context.tables;
        tables.open(store::kPlayersTable);
        for (const char* name : {"Rossi", "Verdi"}) {
            tables.append();
            tables.put("nominativo", std::string(name));
        }
        tables.close();
    }
    for (const ReportOperation& c : reportOperations()) {
        SCOPED_TRACE(c.report);
        block(c.report);
        WatchedHandler handler(session, "d");
        for (const int k : c.keys) session.backend.keys({k});
        bool waited = false;  // in a notice, once the keys are used up
        try {
            c.operation(session.context);
        } catch (const console::ScriptExhausted&) {
            waited = true;
            session.context.tables.closeAll();
        }
        EXPECT_FALSE(waited);
        EXPECT_FALSE(shows(session.backend.dump(), c.notice)) << session.backend.dump();
        ASSERT_EQ(handler.boxes.size(), 1u);
        EXPECT_TRUE(shows(handler.boxes[0], std::string("Error TABLE/2015  Create error: ") + c.report));
        EXPECT_TRUE(session.backend.scriptDone());
        EXPECT_TRUE(std::filesystem::is_directory(file(c.report) / "inside"));
        EXPECT_FALSE(session.context.tables.isOpen());
        unblock(c.report);
    }
}

TEST_F(UnwritableFile, TemporaryIndexShows1006AndDefaultShowsTheGamesInRecordOrder) {
    twoGames();
    block("temp.ntx");
    WatchedHandler handler(session, "d\x1b\r");  // the box, then the view and the notice
    FVISUALIZZAPARTITE(session.context);
    ASSERT_EQ(handler.boxes.size(), 1u);
    EXPECT_TRUE(shows(handler.boxes[0], "Error TABLE/1006  Create error: temp.ntx")) << handler.boxes[0];
    EXPECT_TRUE(session.backend.scriptDone());
    EXPECT_EQ(readFile(file("partite.txt")).size(), 2u * 59 + 1);  // the operation went on to its report
}

TEST_F(UnwritableFile, TemporaryIndexRetryBuildsTheIndex) {
    twoGames();
    block("temp.ntx");
    WatchedHandler handler(session, "r\x1b\r", [&] { unblock("temp.ntx"); });
    FVISUALIZZAPARTITE(session.context);
    ASSERT_EQ(handler.boxes.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(file("temp.ntx")));
    EXPECT_GE(std::filesystem::file_size(file("temp.ntx")), 1024u);
}

// A truly read-only file, where the file system can mark one immutable (root is
// not stopped by file modes): the same boxes.
class ImmutableFile : public UnwritableFile {
protected:
    void TearDown() override {
        for (const auto& path : marked_) runCommand("chattr -i " + shellQuoted(path.string()) + " 2>/dev/null");
    }
    bool mark(const char* name) {
        const auto path = file(name);
        if (runCommand("chattr +i " + shellQuoted(path.string()) + " 2>/dev/null").status != 0) return false;
        marked_.push_back(path);
        return true;
    }
    void unmark(const char* name) { runCommand("chattr -i " + shellQuoted(file(name).string())); }

private:
    std::vector<std::filesystem::path> marked_;
};

TEST_F(ImmutableFile, TableCreationAndReportShowTheirCodesAndRetrySucceeds) {
    twoGames();
    writeFile(file("partite.txt"), "old report");
    const std::string before = readFile(file("partite.dbf"));
    if (!mark("partite.dbf")) GTEST_SKIP() << "chattr +i is not permitted here";
    ASSERT_TRUE(mark("partite.txt"));

    {
        WatchedHandler handler(session, "d");
        FCREAARCHIVIOPARTITE(session.context);
        ASSERT_EQ(handler.boxes.size(), 1u);
        EXPECT_TRUE(shows(handler.boxes[0], "Error TABLE/1004  Create error: partite.dbf")) << handler.boxes[0];
        EXPECT_EQ(readFile(file("partite.dbf")), before);  // "Default": the old file stays
    }
    {
        WatchedHandler handler(session, "r", [&] { unmark("partite.dbf"); });
        session.context.tables.open(store::kGamesTable);  // an immutable table cannot be opened for writing
        ASSERT_EQ(handler.boxes.size(), 1u);
        EXPECT_TRUE(shows(handler.boxes[0], "Error TABLE/1001  Open error: partite.dbf")) << handler.boxes[0];
        EXPECT_TRUE(session.context.tables.isOpen());  // "Retry" once it is writable again
        session.context.tables.close();
    }
    {
        WatchedHandler handler(session, "d");
        session.backend.keys({key::Esc});
        FVISUALIZZAPARTITE(session.context);  // no done notice: the report was not written
        ASSERT_EQ(handler.boxes.size(), 1u);
        EXPECT_TRUE(shows(handler.boxes[0], "Error TABLE/2015  Create error: partite.txt")) << handler.boxes[0];
        EXPECT_EQ(readFile(file("partite.txt")), "old report");
        EXPECT_TRUE(session.backend.scriptDone());
    }
    {
        WatchedHandler handler(session, "r\r", [&] { unmark("partite.txt"); });
        session.backend.keys({key::Esc});
        FVISUALIZZAPARTITE(session.context);
        EXPECT_EQ(handler.boxes.size(), 1u);
        EXPECT_EQ(readFile(file("partite.txt")).size(), 2u * 59 + 1);
    }
}

}  // namespace
}  // namespace griv::testing
