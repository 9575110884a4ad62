// Keys typed while the program is busy with a large register, in the pairing search
// between two reads of the keyboard: Esc and a key typed apart stay two keys however
// late the program reads them, and Alt typed as one key stays Alt.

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

namespace griv::testing {
namespace {

constexpr int kPlayers = 30'000;
const char* const kSearch = "RICERCA ACCOPPIAMENTI";
const char* const kQuestion = "Accetti il nuovo turno?";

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
    // search screen shows. The search of a register this large reads the keyboard
    // once in well over half a second (once every 1,000 candidate rounds), and
    // nothing else reads the input meanwhile: keys typed now wait, stamped, for it.
    static void startSearch(TmuxSession& s) {
        TournamentDriver menu(s);
        ASSERT_TRUE(menu.waitForMenu()) << menu.failure();
        std::vector<std::string> keys(7, "Down");
        keys.push_back("Enter");
        s.sendKeys(keys);
        ASSERT_TRUE(s.waitForText(kSearch, 30'000)) << s.dump();
    }
    // The search (under way since startSearch) has not yet answered a key: no question
    // after it, and no end of the program. Its own screen is not looked for: each
    // improvement clears and redraws it, and a look may fall in between.
    static bool searchStillBusy(TmuxSession& s) {
        for (const std::string& line : s.screen())
            if (line.find(kQuestion) != std::string::npos) return false;
        return !s.waitForExit(0).has_value();
    }
    Session prepared;
};

// A program that read its keys at once would answer Esc within 40 ms; here it is
// still busy after the next key came 150 ms later, so both are read together.
TEST_F(KeysWhileBusy, EscWhileTheSearchIsBusyThenALaterKeyEndsTheSearch) {
    TmuxSession s(prepared.directory.path());
    startSearch(s);
    s.sendKeys({"Escape"});
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    s.sendText("x");
    ASSERT_TRUE(searchStillBusy(s)) << "Esc was answered before the next key came:\n" << s.dump();
    ASSERT_TRUE(s.waitForText(kQuestion, 30'000)) << s.dump();
    s.sendKeys({"Enter"});  // NO
    TournamentDriver menu(s);
    ASSERT_TRUE(menu.waitForMenu(10'000)) << menu.failure();
    EXPECT_TRUE(menu.quit()) << menu.failure();
}

TEST_F(KeysWhileBusy, AltTypedAsOneKeyWhileTheSearchIsBusyStaysAlt) {
    TmuxSession s(prepared.directory.path());
    startSearch(s);
    s.sendKeys({"M-c"});  // the cancel key
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ASSERT_TRUE(searchStillBusy(s)) << "the cancel key was answered at once:\n" << s.dump();
    EXPECT_EQ(s.waitForExit(30'000), std::optional<int>(0)) << s.dump();
    EXPECT_EQ(s.errorOutput().rfind("\nCancelled at: ", 0), 0u) << s.errorOutput();
}

}  // namespace
}  // namespace griv::testing
