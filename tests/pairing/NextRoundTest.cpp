// FGENERAZIONETURNOSUCCESSIVO end to end on the virtual console: the tables, the
// search until Esc, the question and the appended round.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pairing/CandidateSearch.h"
#include "pairing/PairingData.h"
#include "pairing/PairingOperations.h"
#include "pairing/Shuffle.h"
#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "store/TableCreators.h"
#include "support/GeneratedTournament.h"
#include "support/Session.h"

namespace griv::pairing {
namespace {

using testing::playerName;

// One game to be stored in partite by setUp before the run.
struct StoredGame {
    const char* first;
    const char* second;
    double points1, points2;
    int round;
};

// Fields cut from one raw partite record by records(): 1 skipped byte, then 20 + 20 + 4 + 4 + 3 +
// 6 = 58 bytes, which equals kGamesRecord.
struct Appended {
    std::string first, second, result1, result2, round, totalPoints;  // the field bytes
};

// Byte sizes of the partite file layout that records() uses to slice the file.
constexpr std::size_t kGamesHeader = 226;
constexpr std::size_t kGamesRecord = 58;

class NextRoundTest : public ::testing::Test {
protected:
    griv::testing::Session session;
    table::WorkAreas& tables = session.context.tables;

    // Recreates both tables, then fills giocatori with the names and partite with the games.
    // Results are stored with one decimal, the round as a whole number and totpunti as 0, so the
    // run starts from exactly these records.
    void setUp(const std::vector<std::string>& players, const std::vector<StoredGame>& games) {
        FCREAARCHIVIOGIOCATORI(session.context);
        FCREAARCHIVIOPARTITE(session.context);
        tables.open("giocatori");
        for (const std::string& p : players) {
            tables.append();
            tables.put("nominativo", p);
        }
        tables.close();
        tables.open("partite");
        for (const StoredGame& g : games) {
            tables.append();
            tables.put("giocat1", std::string(g.first));
            tables.put("giocat2", std::string(g.second));
            tables.put("risult1", runtime::Number::withDecimals(g.points1, 1));
            tables.put("risult2", runtime::Number::withDecimals(g.points2, 1));
            tables.put("turno", runtime::Number::whole(g.round));
            tables.put("totpunti", runtime::Number::whole(0));
        }
        tables.close();
    }
    // Esc at the first key read (generation 1,000), then `answer` in the question.
    void run(int answer) {
        // scriptDone afterwards shows that both queued keys were consumed.
        session.backend.key(key::Esc).after(10).key(answer);
        FGENERAZIONETURNOSUCCESSIVO(session.context);
        EXPECT_TRUE(session.backend.scriptDone());
    }
    // Returns the records from the 1-based position `from` to the last one. The count uses integer
    // division, so bytes after the last whole record are ignored. For example, with 5 stored and 2
    // appended games, count is 7 and from = 6 yields 2 records.
    static std::vector<Appended> records(const std::string& file, std::size_t from) {
        std::vector<Appended> result;
        const std::size_t count = (file.size() - kGamesHeader) / kGamesRecord;
        for (std::size_t n = from; n <= count; ++n) {
            const std::string r = file.substr(kGamesHeader + (n - 1) * kGamesRecord, kGamesRecord);
            result.push_back({r.substr(1, 20), r.substr(21, 20), r.substr(41, 4), r.substr(45, 4), r.substr(49, 3),
                              r.substr(52, 6)});
        }
        return result;
    }
    // The board lines of the last improvement in the log.
    static std::vector<std::string> lastLoggedBoards(const std::string& log) {
        // rfind picks the last heading, because each improvement writes a new block. The boards
        // start after the blank line that follows it. Each board line is 40 bytes plus CRLF, hence
        // the step of 42, until the row of 80 '=' that ends the search.
        const std::size_t heading = log.rfind("Qualita'del turno:  ");
        std::vector<std::string> boards;
        std::size_t at = log.find("\r\n\r\n", heading) + 4;
        while (log.compare(at, 80, std::string(80, '=')) != 0) {
            boards.push_back(log.substr(at, 40));
            at += 42;
        }
        return boards;
    }
};

// Register names "Giocatore 1" to "Giocatore count", passed through playerName as stored names
// are.
std::vector<std::string> players(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(playerName("Giocatore " + std::to_string(i + 1)));
    return names;
}

// round is the 3-byte turno text expected in every appended record. It is blank for one player
// because there are no records to compare, and boards is the count of appended records.
struct AcceptanceCase {
    const char* what;
    int players;
    std::vector<StoredGame> games;
    const char* round;  // turno of the new records
    std::size_t boards;
};

TEST_F(NextRoundTest, AcceptingAppendsTheKeptRoundAsTheNextRound) {
    const AcceptanceCase cases[] = {
        {"round 1 on an empty table", 4, {}, "  1", 2},
        {"round 5 after rounds 1 to 4", 4,
         {{"Giocatore 1", "Giocatore 2", 1, 0, 1}, {"Giocatore 3", "Giocatore 4", 0, 1, 1},
          {"Giocatore 1", "Giocatore 3", 1, 0, 3}, {"Giocatore 2", "Giocatore 4", 0.5, 0.5, 4},
          {"Giocatore 4", "Giocatore 1", 0, 1, 2}},
         "  5", 2},
        {"an odd register: the last of the candidate sits out", 5, {}, "  1", 2},
        {"one player: no boards", 1, {}, "", 0},
    };
    for (const AcceptanceCase& c : cases) {
        // Each case gets its own temporary directory, so files from one case never reach the next.
        griv::testing::TemporaryDirectory directory;
        setUp(players(c.players), c.games);
        run('S');
        // Starting after the stored games selects only the records this run appended.
        const std::vector<Appended> appended = records(griv::testing::readFile("partite.dbf"), c.games.size() + 1);
        ASSERT_EQ(appended.size(), c.boards) << c.what;
        const std::vector<std::string> logged = lastLoggedBoards(griv::testing::readFile("log.txt"));
        ASSERT_EQ(logged.size(), c.boards) << c.what;
        for (std::size_t i = 0; i < appended.size(); ++i) {
            // first + second is 40 bytes, the same as a logged board line, so the appended boards
            // must match the last improvement in order.
            EXPECT_EQ(appended[i].first + appended[i].second, logged[i]) << c.what;
            EXPECT_NE(appended[i].first, appended[i].second) << c.what;
            EXPECT_EQ(appended[i].result1, "    ") << c.what;
            EXPECT_EQ(appended[i].result2, "    ") << c.what;
            EXPECT_EQ(appended[i].round, c.round) << c.what;
        }
    }
}

// Four games are stored, so the new record is the fifth. Its totpunti is 2 + 1.5 = 3.50, and its
// turno is 3 because rounds 1 and 2 are already stored.
TEST_F(NextRoundTest, TheNewRecordsCarryTheTwoPointsTotals) {
    // Anna has 2 points and Bruno 1.5, won and drawn against a player since deleted.
    setUp({playerName("Anna"), playerName("Bruno")},
          {{"Anna", "Zeno", 1, 0, 1}, {"Zeno", "Bruno", 0.5, 0.5, 1}, {"Anna", "Zeno", 1, 0, 2},
           {"Bruno", "Zeno", 1, 0, 2}});
    run('S');
    const std::vector<Appended> appended = records(griv::testing::readFile("partite.dbf"), 5);
    ASSERT_EQ(appended.size(), 1u);
    EXPECT_EQ(appended[0].totalPoints, "  3.50");
    EXPECT_EQ(appended[0].round, "  3");
}

// Both 'N' and Esc decline. Each is run in a fresh directory so the byte comparison starts from
// the same file.
TEST_F(NextRoundTest, DecliningLeavesTheGamesAsTheyWereAndKeepsTheLog) {
    for (int answer : {int{'N'}, key::Esc}) {
        griv::testing::TemporaryDirectory directory;
        setUp(players(6), {{"Giocatore 1", "Giocatore 2", 1, 0, 1}});
        const std::string before = griv::testing::readFile("partite.dbf");
        run(answer);
        EXPECT_EQ(griv::testing::readFile("partite.dbf"), before);
        const std::string log = griv::testing::readFile("log.txt");
        EXPECT_EQ(log.substr(0, 22), "\r\nQualita'del turno:  ");
        // Even a declined round leaves a complete log, ending with the 80 '=' line and CRLF.
        EXPECT_EQ(log.substr(log.size() - 82), std::string(80, '=') + "\r\n");
    }
}

// No answer key is queued, so the question throws ScriptExhausted while waiting. The screen is
// left as it was at that moment.
TEST_F(NextRoundTest, TheScreenShowsTheSearchAndTheQuestionOverIt) {
    setUp(players(10), {});
    session.backend.key(key::Esc);
    // The question waits for a key the script does not have: the screen stays as shown.
    EXPECT_THROW(FGENERAZIONETURNOSUCCESSIVO(session.context), console::ScriptExhausted);
    const screen::Screen& shown = session.backend.shown;
    EXPECT_EQ(runtime::trimmedRight(shown.rowText(1)), "     RICERCA ACCOPPIAMENTI                Inizio ricerca alle 10:00:00");
    // The first round: every candidate scores the ten seated players, so only generation 1 is kept.
    EXPECT_EQ(runtime::trimmedRight(shown.rowText(3)), "     Qualita' del turno: 10.00 (piu' bassa e' meglio e')");
    EXPECT_EQ(runtime::trimmedRight(shown.rowText(4)), "     Generazione n. 1 delle ore 10:00:00");
    EXPECT_EQ(session.backend.dump().find("Controllo partite"), std::string::npos);  // the loading's line is gone
    EXPECT_NE(session.backend.dump().find("Accetti il nuovo turno?"), std::string::npos);
    const std::string log = griv::testing::readFile("log.txt");
    EXPECT_EQ(log.substr(0, 38), "\r\nQualita'del turno:  10 trovato alle ");
    // Ten players make five board lines of 42 bytes each.
    EXPECT_EQ(log.size(), 2 + 65 + 5 * 42 + 82 + 2u);  // a single improvement, then the search's end
}

// Checks that the shuffle generator is shared across searches rather than restarted.
TEST_F(NextRoundTest, TheGeneratorRunsOnFromOneSearchToTheNext) {
    setUp(players(8), {});
    run('N');
    // One key read: 1,000 candidates of 8 draws each.
    runtime::ShuffleGenerator expected;
    for (int i = 0; i < 8000; ++i) expected.next();
    // 1,000 candidates of 8 draws each use 8,000 draws. The context's generator continues from
    // there, so its next value equals the 8,001st value of a freshly built generator.
    EXPECT_EQ(session.context.shuffle.next(), expected.next());
}

// The first candidate orders a fresh start draws: each start has a context of its own.
std::vector<std::vector<PlayerId>> firstCandidatesOfAFreshStart(const PairingData& data) {
    griv::testing::Session session;
    // The register order's length, which is the range for every exchangeShuffle draw.
    const auto count = static_cast<std::uint32_t>(data.registerOrder.size());
    const runtime::Remainder remainder(count);
    std::vector<std::vector<PlayerId>> candidates;
    // Twenty candidates are drawn in sequence from one context, each starting again from the
    // register order.
    for (int candidate = 0; candidate < 20; ++candidate) {
        std::vector<PlayerId> order = data.registerOrder;
        exchangeShuffle(order.data(), count, session.context.shuffle, remainder);
        candidates.push_back(std::move(order));
    }
    return candidates;
}

// A director who runs the same search again after a restart gets the same candidates.
TEST(PairingDeterminism, TwoStartsDrawTheSameFirstCandidates) {
    // Twelve players over two rounds, generated with the helper's default seed.
    const PairingData data = loadPairingData(testing::generatedTournament({.players = 12, .rounds = 2}));
    const std::vector<std::vector<PlayerId>> first = firstCandidatesOfAFreshStart(data);
    const std::vector<std::vector<PlayerId>> second = firstCandidatesOfAFreshStart(data);
    EXPECT_EQ(first, second);
    // The draws do change the order: two candidates in a row differ.
    EXPECT_NE(first[0], data.registerOrder);
    EXPECT_NE(first[0], first[1]);
}

}  // namespace
}  // namespace griv::pairing
