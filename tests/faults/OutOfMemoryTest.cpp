// Memory that runs out in an operation, under a real address-space limit: the
// error box names the operation, the operation ends, its tables close whole and
// unchanged, and after Default the main menu comes back and goes on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogs/DefaultErrorHandler.h"
#include "platform/keyboard/KeyCodes.h"
#include "shell/Main.h"
#include "store/TableCreators.h"
#include "support/LittleMemory.h"
#include "support/BoxMessagesAtKeyReads.h"
#include "support/TableFileChecks.h"
#include "support/TournamentTables.h"

namespace griv::testing {
namespace {

// True when one of the screens shows every one of `texts`, each on some row.
bool oneScreenShows(const std::vector<screen::Screen>& screens, const std::vector<std::string>& texts) {
    for (const screen::Screen& shown : screens) {
        bool all = true;
        for (const std::string& text : texts) {
            bool found = false;
            for (int row = 0; row < screen::kRows && !found; ++row) found = shown.rowText(row).find(text) != std::string::npos;
            all = all && found;
        }
        if (all) return true;
    }
    return false;
}

class OutOfMemory : public ::testing::Test {
protected:
    void SetUp() override {
        if (addressSanitizerBuild()) GTEST_SKIP() << "an address limit does not go with the address sanitizer";
    }
    KeyByKeySession session;

    // Chooses menu entry `entry`, types `keys`, answers the error box with `d`
    // (Default), then leaves the menu by its last entry. In a child under the limit:
    // 0 when the box named `operation` and everything ended in good order.
    int runOutOfMemory(int entry, std::initializer_list<int> keys, const char* operation, std::size_t room) {
        for (int i = 1; i < entry; ++i) session.script.key(key::Down);
        session.script.key(key::Enter).keys(keys).key('d').key(key::End).key(key::Enter);
        return inChildWithLittleMemory(room, [&] {
            dialogs::DefaultErrorHandler handler(session.context);
            session.context.errorHandler = &handler;
            shell::runMenuLoop(session.context, shell::mainMenu());
            if (!session.script.scriptDone()) return 1;
            const std::vector<screen::Screen>& screens = session.backend.screens;
            if (!oneScreenShows(screens, {"Error RUNTIME/1100  Memory error:", operation, "(DOS Error 12)",
                                          " Quit    Default "})) {
                return 2;
            }
            // The menu after Default: the screen at the last key read.
            if (screens.back().rowText(1).find("Quirvale (GRIV) - v. 1.70") == std::string::npos) return 3;
            if (session.context.tables.currentArea() != 1 || session.context.calls.depth() != 0) return 5;
            for (int area : {1, 2}) {
                session.context.tables.select(area);
                if (session.context.tables.isOpen()) return 4;
            }
            return 0;
        });
    }
};

// A pairing search over 100,000 players: the played pairs alone would take 1.25 GB.
TEST_F(OutOfMemory, APairingSearchTooLargeToHoldIsGivenUp) {
    FCREAARCHIVIOPARTITE(session.context);
    writeLargeRegister(session.context, 100'000);
    const std::string players = readFile("giocatori.dbf");
    const std::string games = readFile("partite.dbf");

    EXPECT_EQ(runOutOfMemory(8, {}, "FGENERAZIONETURNOSUCCESSIVO", std::size_t{256} << 20), 0);
    EXPECT_EQ(readFile("giocatori.dbf"), players);
    EXPECT_EQ(readFile("partite.dbf"), games);
    EXPECT_FALSE(std::filesystem::exists("log.txt"));
}

// The pack at Esc in "Visualizza partite", with the memory taken while the games
// show: the games table stays as it was, and no report is written.
TEST_F(OutOfMemory, APackWithoutMemoryLeavesTheGamesAsTheyWere) {
    std::vector<StoredGame> games;
    for (int i = 0; i < 40'000; ++i) games.push_back(storedGame("Bianco", "Nero", 1, 0, 1 + i / 100));
    writeTournament(session.context, {playerName("Bianco"), playerName("Nero")}, games);
    const std::string before = readFile("partite.dbf");
    // Reads 0 to 9 are the menu's; at the 11th, the games browser's, the room shrinks to 1 MiB: the pack needs 2.3.
    session.backend.atWait = [](size_t read) {
        if (read == 10) limitAddressSpace(std::size_t{1} << 20);
    };
    const int code = runOutOfMemory(10, {key::Esc}, "FVISUALIZZAPARTITE", std::size_t{256} << 20);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile("partite.dbf"), before);
    EXPECT_TRUE(soundTable(before, 40'000));
    EXPECT_FALSE(std::filesystem::exists("partite.txt"));
}

}  // namespace
}  // namespace griv::testing
