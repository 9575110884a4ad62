// The search loop on the virtual console, with a generator whose draws are chosen
// so that the improvements fall on known generations.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "pairing/SearchLoop.h"
#include "support/GeneratedTournament.h"
#include "support/Session.h"

namespace griv::pairing {
namespace {

using testing::game;
using testing::playerName;

// Four players; the draws 0, 0, 0, 0 give the order D A B C (boards D-B and A-C,
// a repeat: 1000007.0); the draws 0, 1, 3, 3 at generation `betterAt` give A B D C
// (boards A-D and B-C: 7.0).
struct ChosenDraws {
    // Generations are counted from 1, so 0 never matches and every draw returns 0.
    std::uint64_t betterAt = 0;  // 0: never
    std::uint64_t drawn = 0;
    // Four draws per generation, one per position of the four players: draws 0 to 3 are generation
    // 1, draws 4 to 7 generation 2. With betterAt 2, draw 5 is generation 2, position 1, and
    // returns 1.
    std::uint32_t next() {
        const std::uint64_t generation = drawn / 4 + 1;
        const std::uint64_t position = drawn % 4;
        ++drawn;
        constexpr std::array<std::uint32_t, 4> better = {0, 1, 3, 3};
        return generation == betterAt ? better[position] : 0;
    }
};

PairingInput fourPlayers() {
    PairingInput input;
    for (const char* p : {"Anna", "Bruno", "Carla", "Dario"}) input.registerNames.push_back(playerName(p));
    // The one played game pairs the first and third registered players, so any board pairing them
    // again is a repeat.
    input.games = {game("Anna", "Carla", 1, 0)};
    return input;
}

// Two polls of the console per key read: the key read and the cancel poll.
void escAtKeyRead(console::VirtualBackend& backend, int keyRead) { backend.after(2 * (keyRead - 1)).key(key::Esc); }

class SearchLoopTest : public ::testing::Test {
protected:
    griv::testing::Session session;
    PairingData data = loadPairingData(fourPlayers());
    // The search start lies 8 seconds before the session clock, so 10,000 generations give a rate
    // of 1,250 per second.
    SearchStart start{"09:59:50", static_cast<double>(session.clock.millis()) / 1000.0 - 8.0};

    // Queues Esc at the given key read and checks the draws: four per generation and 1,000
    // generations per key read, so 10 key reads mean 40,000 draws.
    std::vector<PlayerId> search(std::uint64_t betterAt, int keyReads) {
        escAtKeyRead(session.backend, keyReads);
        ChosenDraws draws{betterAt};
        PairingLog log;
        auto kept = searchUntilEsc(session.context, data, draws, start, log);
        EXPECT_EQ(draws.drawn, 4u * 1000u * static_cast<std::uint64_t>(keyReads));
        return kept;
    }
    // Screen row text with trailing blanks removed.
    std::string row(int r) { return runtime::trimmedRight(session.screen().rowText(r)); }
    screen::Attribute colour(int r, int c) { return session.screen().at(r, c).attr; }
    // Each name is trimmed and followed by one blank, so the text of four players ends with a
    // blank.
    std::string names(const std::vector<PlayerId>& order) {
        std::string text;
        for (PlayerId id : order) text += runtime::trimmed(data.names[id]) + " ";
        return text;
    }
};

TEST_F(SearchLoopTest, AnImprovementShowsRowsOneToSevenAndTheLineAtRowTen) {
    // Generation 1 keeps D A B C at 1000007.0 and generation 2 improves it to A B D C at 7.0; the
    // screen shows the second.
    const auto kept = search(2, 1);
    EXPECT_EQ(names(kept), "Anna Bruno Dario Carla ");
    EXPECT_EQ(row(0), "");
    EXPECT_EQ(row(1), "     RICERCA ACCOPPIAMENTI                Inizio ricerca alle 09:59:50");
    EXPECT_EQ(row(2), "     " + std::string(65, '-'));
    EXPECT_EQ(row(3), "     Qualita' del turno: 7.00 (piu' bassa e' meglio e')");
    EXPECT_EQ(row(4), "     Generazione n. 2 delle ore 10:00:00");
    EXPECT_EQ(row(5), "     " + std::string(65, '-'));
    EXPECT_EQ(row(6), "     Generazione in corso... Attendere un po' e poi premere <ESC>.");
    EXPECT_EQ(row(7), "     La lista dei tentativi di ricerca e' memorizzata nel file LOG.TXT");
    EXPECT_EQ(row(8), "");
    EXPECT_EQ(row(9), "");
    EXPECT_EQ(row(10), std::string(80, '='));
    const screen::Attribute standard = screen::attribute(screen::LightGrey, screen::Black);
    EXPECT_EQ(colour(1, 5), screen::attribute(screen::LightCyan, screen::Black));
    EXPECT_EQ(colour(1, 42), standard);
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(colour(r, 5), standard) << r;
    EXPECT_EQ(colour(6, 5), screen::attribute(screen::Yellow, screen::Black));
    EXPECT_EQ(colour(7, 5), screen::attribute(screen::White, screen::Black));
    EXPECT_EQ(colour(10, 0), screen::attribute(screen::Green, screen::Black));
    EXPECT_EQ(colour(10, 79), screen::attribute(screen::Green, screen::Black));
    EXPECT_EQ(session.screen().colours.standard(), standard);
    ASSERT_EQ(session.backend.beeps.size(), 4u);  // two improvements, two beeps each
    // The second improvement's pair of beeps: 1000 Hz, then 1500 Hz for one tick.
    EXPECT_EQ(session.backend.beeps[2].hertz, 1000);
    EXPECT_EQ(session.backend.beeps[3].hertz, 1500);
    EXPECT_EQ(session.backend.beeps[3].ticks, 1);
}

TEST_F(SearchLoopTest, AKeptRoundWithARepeatShowsRowsTwoToFiveInBrightRed) {
    // With no better draws only generation 1 improves, so the kept round is the one with the
    // repeat.
    const auto kept = search(0, 1);
    EXPECT_EQ(names(kept), "Dario Anna Bruno Carla ");
    EXPECT_EQ(row(3), "     Qualita' del turno: 1,000,007.00 (piu' bassa e' meglio e')");
    EXPECT_EQ(row(4), "     Generazione n. 1 delle ore 10:00:00");
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(colour(r, 5), screen::attribute(screen::LightRed, screen::Black)) << r;
    EXPECT_EQ(colour(6, 5), screen::attribute(screen::Yellow, screen::Black));
    EXPECT_EQ(session.screen().colours.standard(), screen::attribute(screen::LightGrey, screen::Black));
}

TEST_F(SearchLoopTest, GenerationTenThousandWritesTheProgressLines) {
    // Ten key reads run 10,000 generations, reaching the progress count.
    search(0, 10);
    EXPECT_EQ(row(8), "     Generazioni effettuate: 10,000");
    EXPECT_EQ(row(9), "     Numero generazioni al secondo: 1,250");  // 10,000 in 8 seconds
    EXPECT_EQ(row(4), "     Generazione n. 1 delle ore 10:00:00");
    EXPECT_EQ(row(10), std::string(80, '='));
}

TEST_F(SearchLoopTest, ARateOverNoTimeIsZero) {
    // Start equals the clock, so no time has passed; the rate shows 0 rather than a division by
    // zero.
    start.seconds = static_cast<double>(session.clock.millis()) / 1000.0;
    search(0, 10);
    EXPECT_EQ(row(9), "     Numero generazioni al secondo: 0");
}

TEST_F(SearchLoopTest, AnImprovementAtGeneration12345WipesTheProgressUntil20000) {
    // Thirteen key reads stop at generation 13,000, after the improvement at 12,345 and before
    // 20,000, so rows 8 and 9 stay blank.
    search(12345, 13);
    EXPECT_EQ(row(4), "     Generazione n. 12,345 delle ore 10:00:00");
    EXPECT_EQ(row(8), "");
    EXPECT_EQ(row(9), "");
    EXPECT_EQ(row(10), std::string(80, '='));
}

TEST_F(SearchLoopTest, TheProgressLinesComeBackAtGeneration20000) {
    // Twenty key reads reach generation 20,000, which writes the progress count again while the
    // improvement line stays.
    search(12345, 20);
    EXPECT_EQ(row(4), "     Generazione n. 12,345 delle ore 10:00:00");
    EXPECT_EQ(row(8), "     Generazioni effettuate: 20,000");
}

TEST_F(SearchLoopTest, EveryKeyBeforeEscDelaysTheEndByOneKeyRead) {
    // Each of these keys is read and passed over without ending the search.
    session.backend.key('x').key(key::Enter);  // read at key reads 1 and 2
    escAtKeyRead(session.backend, 2);           // the third poll after them: key read 3
    ChosenDraws draws;
    PairingLog log;
    searchUntilEsc(session.context, data, draws, start, log);
    // Esc at the third key read: 3,000 generations of four draws each.
    EXPECT_EQ(draws.drawn, 4u * 3000u);
}

TEST_F(SearchLoopTest, TheCancelKeyEndsTheSearch) {
    // Six polls in, the place where escAtKeyRead would put the key of key read 4; Alt+C raises
    // ProgramCancelled instead of returning a kept order.
    session.backend.after(6).key(key::AltC);
    ChosenDraws draws;
    PairingLog log;
    EXPECT_THROW(searchUntilEsc(session.context, data, draws, start, log), runtime::ProgramCancelled);
}

TEST_F(SearchLoopTest, TheLogHoldsEveryImprovementOfTheSearch) {
    // The search writes its improvements to log.txt: each is a quality line, one row per board
    // holding both of its players' names, and a rule of 80 signs.
    search(2, 1);
    PairingLog log;
    // On a fresh log endOfSearch writes a single line break, as the last PairingLog test shows.
    log.endOfSearch();
    const std::string rule(80, '=');
    const std::string expected =
        "\r\nQualita'del turno:  1000007.0 trovato alle ore 10:00:00 del 15-12-2026\r\n"
        "\r\n" + playerName("Dario") + playerName("Bruno") +
        "\r\n" + playerName("Anna") + playerName("Carla") +
        "\r\n" + rule +
        "\r\nQualita'del turno:  7.0 trovato alle ore 10:00:00 del 15-12-2026\r\n"
        "\r\n" + playerName("Anna") + playerName("Dario") +
        "\r\n" + playerName("Bruno") + playerName("Carla") +
        "\r\n" + rule + "\r\n";
    EXPECT_EQ(griv::testing::readFile("log.txt"), expected);
}

TEST(PairingLog, AppendsToWhatTheFileHolds) {
    griv::testing::TemporaryDirectory directory;
    griv::testing::writeFile("log.txt", "earlier search\r\n");
    PairingInput input;
    input.registerNames = {playerName("Anna")};
    const PairingData data = loadPairingData(input);
    PairingLog log;
    // A quality of whole 0 prints as 0, and with one registered player no board row appears
    // between the quality line and the rule.
    log.improvement(runtime::Number::whole(0), "11:22:33", "01-02-2027", data, data.registerOrder.data());
    log.endOfSearch();
    EXPECT_EQ(griv::testing::readFile("log.txt"),
              "earlier search\r\n\r\nQualita'del turno:  0 trovato alle ore 11:22:33 del 01-02-2027\r\n\r\n" +
                  std::string(80, '=') + "\r\n");
}

TEST(PairingLog, AFileThatCannotBeWrittenIsPassedOver) {
    griv::testing::TemporaryDirectory directory;
    // A directory named log.txt makes opening the file for writing fail.
    std::filesystem::create_directory("log.txt");  // a directory stands in the way
    PairingLog log;
    // The failed write raises nothing and leaves the directory empty.
    EXPECT_NO_THROW(log.endOfSearch());
    EXPECT_TRUE(std::filesystem::is_directory("log.txt"));
    EXPECT_TRUE(std::filesystem::is_empty("log.txt"));
    // Once the way is clear, the same log writes again: the failure left nothing behind.
    std::filesystem::remove("log.txt");
    log.endOfSearch();
    EXPECT_EQ(griv::testing::readFile("log.txt"), "\r\n");
}

TEST(PairingScreen, TheLoadingLineCountsThePlayers) {
    screen::Screen screen;
    // Player 3 of 12 shows on row 11.
    showLoadingProgress(screen, 3, 12);
    EXPECT_EQ(runtime::trimmedRight(screen.rowText(11)),
              "     Controllo partite eventualmente disputate. Giocatore 3/12");
}

}  // namespace
}  // namespace griv::pairing
