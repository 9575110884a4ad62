// The real program in a working directory that takes no new file (mode 0555), run
// by a user whom file modes bind: as root, the program runs as nobody (uid and gid
// 65534, no groups), otherwise as the user running the tests. "Visualizza partite"
// without temp.ntx shows its create error once and, after Default, the games in
// record order; old files of the program's own are written in place.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "e2e/TournamentDriver.h"
#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "results/ResultOperations.h"
#include "support/ScriptedErrorHandler.h"
#include "support/Session.h"
#include "support/TmuxSession.h"
#include "support/TournamentTables.h"

namespace griv::testing {
namespace {

constexpr int kNobody = 65534;
constexpr int kGamesViewEntry = 10;  // "Visualizza partite (per inserimento risultati)"

// A game line of the view begins with its first player, in 20 characters.
std::string firstPlayer(const char* name) { return runtime::padded(name, 20) + " "; }

class UnwritableDirectoryInTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string reason = TmuxSession::unavailableReason();
        if (!reason.empty()) GTEST_SKIP() << reason;
        if (::geteuid() == 0) {
            // A copy of the program where nobody may reach it: the build may lie
            // under a directory only its owner may enter.
            char pattern[] = "/tmp/griv-program-XXXXXX";
            if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
            programDirectory_ = pattern;
            std::filesystem::permissions(programDirectory_, std::filesystem::perms(0755));
            program_ = programDirectory_ / "griv";
            std::filesystem::copy_file(std::getenv("GRIV_BINARY"), program_);
            std::filesystem::permissions(program_, std::filesystem::perms(0755));
            launcher_ = "setpriv --reuid=" + std::to_string(kNobody) + " --regid=" + std::to_string(kNobody) +
                        " --clear-groups --";
        }
        ScriptedErrorHandler none(prepared.context);
        writeGames(prepared.context, twoBoardsOutOfRecordOrder());
        ASSERT_TRUE(none.failures.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::permissions(directory(), std::filesystem::perms(0755), ignored);
        if (!programDirectory_.empty()) std::filesystem::remove_all(programDirectory_, ignored);
    }
    const std::filesystem::path& directory() const { return prepared.directory.path(); }
    // Closes the directory to new files; as root, hands it and its files to nobody.
    void closeDirectory() const {
        if (::geteuid() == 0) {
            for (const auto& entry : std::filesystem::directory_iterator(directory())) {
                ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0);
            }
            ASSERT_EQ(::chown(directory().c_str(), kNobody, kNobody), 0);
        }
        std::filesystem::permissions(directory(), std::filesystem::perms(0555));
    }
    std::unique_ptr<TmuxSession> start() const {
        return std::make_unique<TmuxSession>(directory(), 80, 25, "TERM=tmux-256color LC_ALL=C.UTF-8", launcher_,
                                             false, program_);
    }
    static ino_t inodeOf(const std::filesystem::path& file) {
        struct stat status {};
        return ::lstat(file.c_str(), &status) == 0 ? status.st_ino : 0;
    }

    Session prepared;

private:
    std::filesystem::path programDirectory_;
    std::filesystem::path program_;  // empty: the build's own
    std::string launcher_;
};

TEST_F(UnwritableDirectoryInTerminal, AnIndexThatCannotBeCreatedShows1006OnceAndTheViewIsInRecordOrder) {
    closeDirectory();
    auto s = start();
    TournamentDriver menu(*s);
    ASSERT_TRUE(menu.chooseEntry(kGamesViewEntry)) << menu.failure();
    ASSERT_TRUE(s->waitForText("Error TABLE/1006  Create error: temp.ntx")) << s->dump();
    EXPECT_TRUE(s->waitForText("(DOS Error 13)")) << s->dump();
    EXPECT_TRUE(s->waitForText(" Quit    Retry    Default ")) << s->dump();
    s->sendText("d");
    ASSERT_TRUE(s->waitForRow(0, 10, "Incontro")) << s->dump();
    EXPECT_TRUE(s->waitForTextGone("Error TABLE/")) << s->dump();
    EXPECT_TRUE(s->waitForRow(2, 10, firstPlayer("Rossi"))) << s->dump();
    EXPECT_TRUE(s->waitForRow(3, 10, firstPlayer("Bianchi"))) << s->dump();
    // Leaving the view writes no index: the next box is the report's, which has no
    // old file to be written in place.
    s->sendKeys({"Escape"});
    ASSERT_TRUE(s->waitForText("Error TABLE/")) << s->dump();
    EXPECT_TRUE(s->waitForText("Error TABLE/2015  Create error: partite.txt")) << s->dump();
    s->sendText("d");
    ASSERT_TRUE(menu.waitForMenu()) << menu.failure();
    EXPECT_EQ(s->dump().find("PARTITE.TXT."), std::string::npos) << s->dump();
    EXPECT_TRUE(menu.quit()) << menu.failure();
    EXPECT_FALSE(std::filesystem::exists(directory() / "temp.ntx"));
    EXPECT_FALSE(std::filesystem::exists(directory() / "partite.txt"));
}

// The same operation in the directory while it still took new files gives the bytes
// expected; then old files, longer, stand under both names.
TEST_F(UnwritableDirectoryInTerminal, AnOldReportAndAnOldIndexAreRewrittenInPlace) {
    {
        ScriptedErrorHandler none(prepared.context);
        prepared.backend.keys({key::Esc, key::Enter});  // the view, the done notice
        FVISUALIZZAPARTITE(prepared.context);
        ASSERT_TRUE(none.failures.empty());
    }
    const std::string report = readFile(directory() / "partite.txt");
    const std::string index = readFile(directory() / "temp.ntx");
    writeFile(directory() / "partite.txt", std::string(report.size() + 300, 'o'));
    writeFile(directory() / "temp.ntx", std::string(index.size() + 3000, 'o'));
    const ino_t reportInode = inodeOf(directory() / "partite.txt");
    const ino_t indexInode = inodeOf(directory() / "temp.ntx");
    closeDirectory();

    auto s = start();
    TournamentDriver menu(*s);
    ASSERT_TRUE(menu.chooseEntry(kGamesViewEntry)) << menu.failure();
    ASSERT_TRUE(s->waitForRow(0, 10, "Incontro")) << s->dump();
    ASSERT_TRUE(s->waitForRow(3, 10, firstPlayer("Rossi"))) << s->dump();  // board order
    EXPECT_TRUE(s->waitForRow(2, 10, firstPlayer("Bianchi"))) << s->dump();
    s->sendKeys({"Escape"});
    ASSERT_TRUE(s->waitForText("Le partite sono state memorizzate nel file PARTITE.TXT.")) << s->dump();
    EXPECT_EQ(s->dump().find("Error TABLE/"), std::string::npos) << s->dump();
    s->sendKeys({"Enter"});
    EXPECT_TRUE(menu.quit()) << menu.failure();

    EXPECT_EQ(readFile(directory() / "partite.txt"), report);
    EXPECT_EQ(readFile(directory() / "temp.ntx"), index);
    EXPECT_EQ(inodeOf(directory() / "partite.txt"), reportInode);
    EXPECT_EQ(inodeOf(directory() / "temp.ntx"), indexInode);
}

}  // namespace
}  // namespace griv::testing
