// Whole tournaments in a real terminal: the program under tmux at 80 x 25, from an
// empty working directory, driven by the keys the director presses; the files it
// leaves are then checked by check_tournament.py, which reads the tables with
// dbfread and computes pairings, points, Buchholz and the standings report itself.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>

#include "e2e/TournamentDriver.h"
#include "support/Session.h"
#include "support/TmuxSession.h"

namespace griv::testing {
namespace {

std::filesystem::path e2eScripts() {
    if (const char* source = std::getenv("GRIV_SOURCE_DIR")) return std::filesystem::path(source) / "tests/e2e";
    return std::filesystem::path(__FILE__).parent_path();
}

// The interpreter with dbfread, or "" when there is none.
std::string pythonWithDbfread() {
    for (const char* candidate : {"/usr/bin/python3", "python3"})
        if (runCommand(std::string(candidate) + " -c 'import dbfread' >/dev/null 2>&1").status == 0) return candidate;
    return "";
}

// The result keys of one round: board k gets the keys in turn from an offset that
// changes with the round, so every key is used on every board position over the rounds.
std::vector<ResultKey> resultKeysOfRound(int round, size_t boards) {
    std::vector<ResultKey> keys;
    for (size_t k = 0; k < boards; ++k) keys.push_back(kResultKeys[(static_cast<size_t>(round) + k) % 4]);
    return keys;
}

std::string letters(const std::vector<ResultKey>& keys) {
    std::string text;
    for (const ResultKey& key : keys) text += key.letter;
    return text;
}

// `count` characters of a screen row from column `from`; the row is UTF-8 (the frame's ║).
std::string columns(const std::string& row, size_t from, size_t count) {
    std::string text;
    size_t column = 0;
    for (size_t i = 0; i < row.size(); ++column) {
        size_t length = 1;
        while (i + length < row.size() && (static_cast<unsigned char>(row[i + length]) & 0xC0) == 0x80) ++length;
        if (column >= from && column < from + count) text += row.substr(i, length);
        i += length;
    }
    return text;
}

class TournamentInTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string reason = TmuxSession::unavailableReason();
        if (!reason.empty()) GTEST_SKIP() << reason;
        python = pythonWithDbfread();
        if (python.empty()) GTEST_SKIP() << "python3 with dbfread is not installed";
    }

    // Plays `rounds` rounds: pairing, then the results in the last-round view.
    void playRounds(TournamentDriver& driver, int rounds, size_t boards, bool checkEachLine) {
        for (int round = 1; round <= rounds; ++round) {
            ASSERT_TRUE(driver.pairNextRound()) << "round " << round << ": " << driver.failure();
            const std::vector<ResultKey> keys = resultKeysOfRound(round, boards);
            ASSERT_TRUE(driver.enterLastRoundResults(keys, checkEachLine)) << "round " << round << ": "
                                                                           << driver.failure();
            entered += std::to_string(round) + " " + letters(keys) + "\n";
        }
    }

    // The independent check of the files the program left.
    void checkFiles() {
        writeFile(directory.path() / "entered.txt", entered);
        const CommandResult check =
            runCommand(python + " " + shellQuoted((e2eScripts() / "check_tournament.py").string()) + " " +
                       shellQuoted(directory.path().string()) + " " +
                       shellQuoted((directory.path() / "entered.txt").string()) + " 2>&1");
        EXPECT_EQ(check.status, 0) << check.output;
        std::cout << check.output;
    }

    // The figures go to the output and, summed by phase, to the test's properties.
    static void report(const TournamentDriver& driver, long peakKb) {
        std::map<std::string, double> byPhase;
        for (const auto& [phase, seconds] : driver.timings()) {
            std::cout << "  " << phase << ": " << seconds << " s\n";
            byPhase[phase] += seconds;
        }
        std::cout << "  peak memory (VmHWM): " << peakKb / 1024 << " MB\n";
        for (const auto& [phase, seconds] : byPhase)
            RecordProperty(phase + " (ms)", std::to_string(static_cast<long>(seconds * 1000)));
        RecordProperty("peak memory (kB)", std::to_string(peakKb));
    }

    TemporaryDirectory directory;
    std::string python;
    std::string entered;
};

TEST_F(TournamentInTerminal, TenPlayersFiveRoundsThenTheStandings) {
    const std::vector<std::string> names = {"Rossi Mario",     "Bianchi Anna",  "Verdi Luca",   "Neri Giulia",
                                            "Esposito Marco",  "Romano Sara",   "Colombo Piero", "Ricci Elena",
                                            "Marino Davide",   "Greco Chiara"};
    TmuxSession s(directory.path());
    TournamentDriver driver(s);
    ASSERT_TRUE(driver.newArchives()) << driver.failure();
    ASSERT_TRUE(driver.registerPlayers(names)) << driver.failure();
    playRounds(driver, 5, names.size() / 2, true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(driver.standings(static_cast<int>(names.size()))) << driver.failure();
    const long peakKb = driver.peakMemoryKb();
    ASSERT_TRUE(driver.quit()) << driver.failure();
    EXPECT_EQ(s.errorOutput(), "");
    report(driver, peakKb);

    // The view shows the players in the order of the report (which the check verifies).
    const std::string standings = readFile(directory.path() / "classifica.txt");
    for (size_t k = 0; k < names.size(); ++k) {
        const std::string& row = driver.standingsView()[3 + k];
        EXPECT_EQ(columns(row, 17, 20), standings.substr(k * 46 + 3, 20)) << "row " << 3 + k;
    }

    std::string players;  // the register in the order typed
    for (const std::string& name : names) players += "\r\n " + name + std::string(20 - name.size(), ' ') + " ";
    EXPECT_EQ(readFile(directory.path() / "giocatori.txt"), players + "\x1A");
    checkFiles();
}

TEST_F(TournamentInTerminal, FiveThousandSixHundredRandomPlayersForOneRound) {
    TmuxSession s(directory.path());
    TournamentDriver driver(s);
    ASSERT_TRUE(driver.newArchives()) << driver.failure();
    ASSERT_TRUE(driver.randomPlayers(5600)) << driver.failure();
    playRounds(driver, 1, 2800, false);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(driver.standings()) << driver.failure();
    const long peakKb = driver.peakMemoryKb();
    ASSERT_TRUE(driver.quit()) << driver.failure();
    EXPECT_EQ(s.errorOutput(), "");
    report(driver, peakKb);
    // A few hundred megabytes at most (the played pairs are a bit matrix of 5,600 squared).
    EXPECT_GT(peakKb, 0);
    EXPECT_LT(peakKb, 400 * 1024);
    checkFiles();
}

}  // namespace
}  // namespace griv::testing
