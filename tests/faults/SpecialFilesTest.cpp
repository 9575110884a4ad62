// A named pipe (or another file that is not a regular one) under the name of a
// table, a report, the index, the pairing log or the import file: no open waits
// on it. Each is the same error a directory there gives (the open or create error
// with Retry and Default; the pairing log goes on without writing), the pipe is
// left as it was, and in the real program the cancel key and SIGTERM still work.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/TournamentDriver.h"
#include "pairing/PairingLog.h"
#include "platform/table/DelimitedAppend.h"
#include "support/TableFixture.h"
#include "terminal/TmuxSession.h"

namespace griv::testing {
namespace {

// A named pipe planted under a file's name. Should the program wait in an open of
// it, a watchdog opens the pipe's other end after a while, which ends the wait:
// the test then fails on waited() instead of hanging.
class PlantedPipe {
public:
    explicit PlantedPipe(std::filesystem::path path, std::chrono::milliseconds patience = std::chrono::seconds(3))
        : path_(std::move(path)) {
        EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0) << path_;
        watchdog_ = std::thread([this, patience] {
            std::unique_lock lock(mutex_);
            if (!finished_.wait_for(lock, patience, [this] { return done_; })) letWaitersGo();
        });
    }
    ~PlantedPipe() {
        stopWatching();
        // A program still waiting in an open (a failed test) is let go before the pipe is.
        if (rescue_ < 0) letWaitersGo();
        if (rescue_ >= 0) ::close(rescue_);
    }
    PlantedPipe(const PlantedPipe&) = delete;
    PlantedPipe& operator=(const PlantedPipe&) = delete;

    // True when the watchdog had to end a wait.
    bool waited() {
        stopWatching();
        return rescue_ >= 0;
    }
    bool stillAPipe() const {
        struct stat status {};
        return ::lstat(path_.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
    }

private:
    // Ends any wait in an open of the pipe without waiting itself: a reader that stays
    // takes what a writer writes, and a writer that comes and goes lets a reader in,
    // whose reads then find the end of the file.
    void letWaitersGo() {
        rescue_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
    }
    void stopWatching() {
        if (!watchdog_.joinable()) return;
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        finished_.notify_all();
        watchdog_.join();
    }

    std::filesystem::path path_;
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    int rescue_ = -1;
    std::thread watchdog_;
};

struct PipeCase {
    const char* name;
    const char* pipe;  // the file planted as a pipe
    std::function<void(Session&)> prepare;
    std::function<void(Session&)> step;
    std::vector<int> codes;  // the errors the step shows, in order
};

void onePlayer(Session& session) {
    ScriptedErrorHandler none(session.context);
    FCREAARCHIVIOGIOCATORI(session.context);
    session.context.tables.open(store::kPlayersTable);
    session.context.tables.append();
    session.context.tables.put("nominativo", std::string("Rossi"));
    session.context.tables.close();
}

void PrintTo(const PipeCase& c, std::ostream* out) { *out << c.name; }

class PipeInPlaceOfAFile : public ::testing::TestWithParam<PipeCase> {};

TEST_P(PipeInPlaceOfAFile, IsRefusedWithoutWaitingLikeADirectory) {
    const PipeCase& c = GetParam();
    Session session;
    if (c.prepare) c.prepare(session);
    PlantedPipe pipe(session.directory.path() / c.pipe);
    ScriptedErrorHandler errors(session.context);
    c.step(session);
    session.context.tables.closeAll();
    EXPECT_FALSE(pipe.waited()) << "an open waited on the pipe";
    EXPECT_EQ(errors.codes(), c.codes);
    for (const runtime::Failure& failure : errors.failures) {
        EXPECT_TRUE(failure.canRetry && failure.canDefault) << runtime::errorText(failure);
        EXPECT_EQ(failure.operand, c.pipe);
        EXPECT_EQ(failure.osCode, std::optional<int>(ENXIO)) << runtime::errorText(failure);
    }
    EXPECT_TRUE(pipe.stillAPipe());
}

INSTANTIATE_TEST_SUITE_P(
    SpecialFiles, PipeInPlaceOfAFile,
    ::testing::Values(
        PipeCase{"TableCreation", "giocatori.dbf", {}, [](Session& s) { FCREAARCHIVIOGIOCATORI(s.context); }, {1004}},
        PipeCase{"TableOpen", "giocatori.dbf", {}, [](Session& s) { s.context.tables.open("giocatori"); }, {1001}},
        PipeCase{"Report", "giocatori.txt", onePlayer,
                 [](Session& s) {
                     table::WorkAreas& tables = s.context.tables;
                     tables.open(store::kPlayersTable);
                     tables.listToFile({[&] { return tables.get("nominativo"); }}, "giocatori.txt");
                 },
                 {2015}},
        PipeCase{"TemporaryIndex", "temp.ntx", onePlayer,
                 [](Session& s) {
                     table::WorkAreas& tables = s.context.tables;
                     tables.open(store::kPlayersTable);
                     tables.buildIndex("temp", "field->nominativo", [&] { return tables.get("nominativo"); });
                     EXPECT_FALSE(tables.hasIndex());
                     EXPECT_EQ(tables.recordNumber(), 1);  // Default goes on in record order
                 },
                 {1006}},
        PipeCase{"ImportFile", "nomi.txt", {},
                 [](Session& s) {
                     EXPECT_FALSE(table::isFileInWorkingDirectory("nomi.txt"));
                     EXPECT_EQ(table::readDelimitedFile(s.context.failures, "nomi.txt"), std::nullopt);
                 },
                 {1001}},
        PipeCase{"PairingLog", "log.txt", {},
                 [](Session&) {
                     pairing::PairingLog log;
                     log.endOfSearch();  // the search goes on: nothing is shown, nothing waits
                 },
                 {}}),
    [](const ::testing::TestParamInfo<PipeCase>& shown) { return std::string(shown.param.name); });

// The real program: a pipe as log.txt and as giocatori.txt. The pairing search
// runs and ends with Esc, the register editor's report shows its create error,
// and the cancel key and SIGTERM end the program inside the search.
class PipesInTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string reason = TmuxSession::unavailableReason();
        if (!reason.empty()) GTEST_SKIP() << reason;
        ScriptedErrorHandler none(prepared.context);
        FCREAARCHIVIOGIOCATORI(prepared.context);
        FCREAARCHIVIOPARTITE(prepared.context);
        table::WorkAreas& tables = prepared.context.tables;
        tables.open(store::kPlayersTable);
        for (const char* name : {"Rossi", "Verdi", "Bianchi", "Neri"}) {
            tables.append();
            tables.put("nominativo", std::string(name));
        }
        tables.close();
    }
    static void toTheSearch(TmuxSession& s) {
        TournamentDriver menu(s);
        ASSERT_TRUE(menu.chooseEntry(8)) << menu.failure();  // "Generazione turno successivo"
        ASSERT_TRUE(s.waitForText("Qualita' del turno: ")) << s.dump();
    }
    Session prepared;
};

TEST_F(PipesInTerminal, ThePairingSearchRunsAndEndsWithEscOrTheCancelKeyOrSigterm) {
    PlantedPipe pipe(prepared.directory.path() / "log.txt", std::chrono::seconds(8));
    {
        TmuxSession s(prepared.directory.path());
        toTheSearch(s);
        s.sendKeys({"Escape"});
        ASSERT_TRUE(s.waitForText("Accetti il nuovo turno?")) << s.dump();
        s.sendKeys({"Enter"});  // "NO"
        TournamentDriver menu(s);
        EXPECT_TRUE(menu.quit()) << menu.failure();
    }
    {
        TmuxSession s(prepared.directory.path());
        toTheSearch(s);
        s.sendKeys({"M-c"});
        EXPECT_EQ(s.waitForExit(), std::optional<int>(0)) << s.dump();
    }
    {
        TmuxSession s(prepared.directory.path());
        toTheSearch(s);
        const auto pid = s.programPid();
        ASSERT_TRUE(pid.has_value());
        ASSERT_EQ(::kill(*pid, SIGTERM), 0);
        EXPECT_EQ(s.waitForExit(1000), std::optional<int>(128 + SIGTERM)) << s.dump();
    }
    EXPECT_FALSE(pipe.waited());
    EXPECT_TRUE(pipe.stillAPipe());
}

TEST_F(PipesInTerminal, TheRegisterEditorsReportShowsItsCreateError) {
    PlantedPipe pipe(prepared.directory.path() / "giocatori.txt", std::chrono::seconds(8));
    TmuxSession s(prepared.directory.path());
    TournamentDriver menu(s);
    ASSERT_TRUE(menu.chooseEntry(3)) << menu.failure();  // "Archivio Giocatori"
    ASSERT_TRUE(s.waitForRow(3, 30, "NOMINATIVO")) << s.dump();
    s.sendKeys({"Escape"});
    ASSERT_TRUE(s.waitForText("Error TABLE/2015  Create error: giocatori.txt")) << s.dump();
    EXPECT_TRUE(s.waitForText("Default")) << s.dump();
    s.sendText("d");
    ASSERT_TRUE(s.waitForText("GIOCATORI.TXT.")) << s.dump();  // the done notice, as after a directory
    s.sendKeys({"Enter"});
    ASSERT_TRUE(menu.waitForMenu()) << menu.failure();
    const auto pid = s.programPid();
    ASSERT_TRUE(pid.has_value());
    ASSERT_EQ(::kill(*pid, SIGTERM), 0);
    EXPECT_EQ(s.waitForExit(1000), std::optional<int>(128 + SIGTERM)) << s.dump();
    EXPECT_FALSE(pipe.waited());
    EXPECT_TRUE(pipe.stillAPipe());
}

}  // namespace
}  // namespace griv::testing
