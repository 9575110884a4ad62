// The two resets on the virtual console: the confirmation box, and what each
// writes (or leaves byte for byte) after "SI", "NO" and Esc.

#include <gtest/gtest.h>


#include "platform/keyboard/KeyCodes.h"
#include "shell/Resets.h"
#include "store/TableCreators.h"
#include "support/ScriptedErrorHandler.h"
#include "support/Session.h"
#include "support/Waiting.h"

namespace griv::testing {
namespace {

// Each test gets a fresh session. The errors handler collects failures in errors.failures, so a
// test can check that a reset raised none.
class ResetsTest : public ::testing::Test {
protected:
    Session session;
    ScriptedErrorHandler errors{session.context};

    // A register with one player and a games table with one game, dated long ago.
    void tournament() {
        FCREAARCHIVIOGIOCATORI(session.context);
        FCREAARCHIVIOPARTITE(session.context);
        session.context.tables.open("giocatori");
        session.context.tables.append();
        session.context.tables.put("nominativo", std::string("Anna"));
        session.context.tables.open("partite");
        session.context.tables.append();
        session.context.tables.put("turno", runtime::Number::whole(1));
        session.context.tables.close();
        for (const char* name : {"giocatori.dbf", "partite.dbf"}) {
            std::string file = readFile(name);
            // Overwriting byte 1 of both files lets a later rewrite of the header show;
            // SiEmptiesBothTablesAtOnce expects a different value there afterwards.
            file[1] = 101;
            writeFile(name, file);
        }
    }
    // Every row of the screen shown at the wait, one after another.
    std::string shownText() const {
        std::string text;
        for (int r = 0; r < screen::kRows; ++r) text += session.backend.shown.rowText(r) + "\n";
        return text;
    }
};

TEST_F(ResetsTest, NewArchivesAsksOnAClearedScreen) {
    session.screen().write(0, 0, "left over");
    runUntilWaiting([&] { FCREAARCHIVI(session.context); });
    const std::string shown = shownText();
    EXPECT_NE(shown.find(" archivi. Sei sicuro? "), std::string::npos);
    EXPECT_EQ(shown.find("left over"), std::string::npos);
    EXPECT_NE(shown.find("L'operazione CANCELLA tutti i giocatori e gli altri "), std::string::npos);
    EXPECT_NE(shown.find(" NO    SI "), std::string::npos);
    // The cleared screen leaves row 0 fully blank, with the box placed lower down.
    EXPECT_EQ(session.backend.shown.rowText(0), std::string(80, ' '));
}

TEST_F(ResetsTest, DeletePairingsAsksItsOwnQuestion) {
    runUntilWaiting([&] { FELIMINAZIONEACCOPPIAMENTI(session.context); });
    const std::string shown = shownText();
    EXPECT_NE(shown.find(" L'operazione CANCELLA tutte le partite ma non l'archivio "), std::string::npos);
    EXPECT_NE(shown.find(" dei giocatori. Sei sicuro? "), std::string::npos);
}

TEST_F(ResetsTest, NoEnterAndEscChangeNoByte) {
    tournament();
    const std::string players = readFile("giocatori.dbf");
    const std::string games = readFile("partite.dbf");
    // Every reset answered with 'n', with Enter or with Esc must leave both files identical byte
    // for byte; each answer is tried on both resets.
    for (int answer : {int{'n'}, int{key::Enter}, int{key::Esc}}) {
        for (auto* reset : {&FCREAARCHIVI, &FELIMINAZIONEACCOPPIAMENTI}) {
            session.backend.key(answer);
            reset(session.context);
            EXPECT_TRUE(session.backend.scriptDone());
            EXPECT_EQ(readFile("giocatori.dbf"), players) << answer;
            EXPECT_EQ(readFile("partite.dbf"), games) << answer;
        }
    }
    EXPECT_TRUE(errors.failures.empty());
}

TEST_F(ResetsTest, SiEmptiesBothTablesAtOnce) {
    tournament();
    writeFile("classifica.dbf", "standings");
    writeFile("log.txt", "log");
    // Uppercase 'S' is accepted as well.
    session.backend.key('S');
    FCREAARCHIVI(session.context);
    EXPECT_TRUE(session.backend.scriptDone());  // no message follows
    // These are the sizes of the two tables with no record left; the other files in the directory
    // stay untouched.
    EXPECT_EQ(readFile("giocatori.dbf").size(), 67u);
    EXPECT_EQ(readFile("partite.dbf").size(), 227u);
    EXPECT_EQ(readFile("giocatori.dbf")[1], 126);
    EXPECT_EQ(readFile("classifica.dbf"), "standings");
    EXPECT_EQ(readFile("log.txt"), "log");
}

TEST_F(ResetsTest, DeletePairingsEmptiesOnlyTheGames) {
    tournament();
    const std::string players = readFile("giocatori.dbf");
    session.backend.key('s');
    FELIMINAZIONEACCOPPIAMENTI(session.context);
    EXPECT_EQ(readFile("giocatori.dbf"), players);
    EXPECT_EQ(readFile("partite.dbf").size(), 227u);
}

TEST_F(ResetsTest, InAnEmptyDirectoryTheResetsCreateWhatTheyNeed) {
    session.backend.key('s');
    FELIMINAZIONEACCOPPIAMENTI(session.context);
    // Deleting pairings creates only the games table; the players table comes with FCREAARCHIVI.
    EXPECT_TRUE(std::filesystem::exists("partite.dbf"));
    EXPECT_FALSE(std::filesystem::exists("giocatori.dbf"));
    session.backend.key('s');
    FCREAARCHIVI(session.context);
    session.context.tables.open("giocatori");
    // The games table is opened in area 2 to confirm it is empty after the full reset.
    session.context.tables.select(2);
    session.context.tables.open("partite");
    EXPECT_TRUE(session.context.tables.eof());
    session.context.tables.closeAll();
    EXPECT_TRUE(errors.failures.empty());
    // No index file is left behind by either reset.
    EXPECT_FALSE(std::filesystem::exists("temp.ntx"));
}

}  // namespace
}  // namespace griv::testing
