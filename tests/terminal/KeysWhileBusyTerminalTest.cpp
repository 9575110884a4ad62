// Keys typed while the program is busy with a large register: Esc and a key typed
// apart stay two keys however late the program reads them, and Alt typed as one
// key stays Alt.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/TournamentDriver.h"
#include "support/Session.h"
#include "support/TournamentTables.h"
#include "support/TmuxSession.h"
#include "support/WholeFile.h"

namespace griv::testing {
namespace {

constexpr int kPlayers = 30'000;
// How long the search of so many players may take to end once its keys are read: a
// safety net, not a measure. Under ThreadSanitizer, with the other terminal tests
// running beside it, the first candidate alone has taken more than 30 s.
constexpr int kSearchPatienceMs = 120'000;

class KeysWhileBusy : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string reason = TmuxSession::unavailableReason();
        if (!reason.empty()) GTEST_SKIP() << reason;
        std::vector<std::string> names;
        names.reserve(kPlayers);
        for (int i = 1; i <= kPlayers; ++i) names.push_back("Giocatore " + std::to_string(i));
        writeTournament(prepared.context, names, {});
    }
    // From the main menu into entry 8, "Generazione turno successivo", until the
    // program is busy with it: reading the register and the games, then loading the
    // pairing data, with the menu still on the screen and no key read.
    static void startPairing(TmuxSession& s) {
        TournamentDriver menu(s);
        ASSERT_TRUE(menu.waitForMenu()) << menu.failure();
        std::vector<std::string> keys(7, "Down");
        keys.push_back("Enter");
        s.sendKeys(keys);
        for (int look = 0; look < 300 && !busy(s); ++look) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(busy(s)) << "the operation did not start:\n" << s.dump();
    }
    // True while the program's own thread (its process id) is at work: running, not
    // waiting in poll for input, which is where a program that reads its keys at once
    // spends its time.
    static bool busy(const TmuxSession& s) {
        const auto pid = s.programPid();
        if (!pid) return false;
        const std::string task = "/proc/" + std::to_string(*pid) + "/task/" + std::to_string(*pid);
        return readFile(task + "/wchan").find("poll") == std::string::npos;
    }
    Session prepared;
};

TEST_F(KeysWhileBusy, EscDuringTheLoadingThenALaterKeyEndsTheSearch) {
    TmuxSession s(prepared.directory.path());
    startPairing(s);
    s.sendKeys({"Escape"});
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    s.sendText("x");
    // Still busy once both keys are sent: neither was read on its own.
    ASSERT_TRUE(busy(s)) << "the program waited for the keys:\n" << s.dump();
    ASSERT_TRUE(s.waitForText("Accetti il nuovo turno?", kSearchPatienceMs)) << s.dump();
    s.sendKeys({"Enter"});  // NO
    TournamentDriver menu(s);
    ASSERT_TRUE(menu.waitForMenu(10'000)) << menu.failure();
    EXPECT_TRUE(menu.quit()) << menu.failure();
}

TEST_F(KeysWhileBusy, AltTypedAsOneKeyDuringTheLoadingStaysAlt) {
    TmuxSession s(prepared.directory.path());
    startPairing(s);
    s.sendKeys({"M-c"});  // the cancel key
    ASSERT_TRUE(busy(s)) << "the program waited for the key:\n" << s.dump();
    EXPECT_EQ(s.waitForExit(kSearchPatienceMs), std::optional<int>(0)) << s.dump();
    EXPECT_EQ(s.errorOutput().rfind("\nCancelled at: ", 0), 0u) << s.errorOutput();
}

}  // namespace
}  // namespace griv::testing
