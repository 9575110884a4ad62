/*
 * Tests the duplicate-name check on the players register. makeRegister builds giocatori.dbf
 * through the table layer; FCONTROLLAGIOCATORIDOPPIONI then runs in a key-by-key session, and
 * boxMessages reads back the boxes it showed. The cases fix which names count as equal, the order
 * of the messages, the box layout and colours, and that the register file is left byte for byte as
 * it was. duplicatePairFirsts is compared with a plain double loop over random names.
 */
#include "players/DuplicateNames.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/keyboard/KeyCodes.h"
#include "store/TableCreators.h"
#include "support/BoxMessagesAtKeyReads.h"
#include "support/ScriptedErrorHandler.h"

namespace griv::players {
namespace {

using testing::boxMessages;

// The register of `names`, with the records at `deleted` (from 1) marked.
void makeRegister(Context& context, const std::vector<std::string>& names, const std::vector<int>& deleted = {}) {
    // The register is created empty first, then one record is appended per name.
    FCREAARCHIVIOGIOCATORI(context);
    context.tables.open(store::kPlayersTable);
    for (const std::string& name : names) {
        context.tables.append();
        context.tables.put("nominativo", name);
    }
    // Marked records stay in the file. goTo takes record numbers counted from 1.
    for (int record : deleted) {
        context.tables.goTo(record);
        context.tables.markDeleted();
    }
    context.tables.close();
}

TEST(DuplicateNames, OneMessagePerEqualPairInPairOrder) {
    // Messages follow the pairs ordered by first record, then by second. In "pairs ordered by
    // their first record" Beta sits at 1, 3 and 5 and Alfa at 2 and 4, which gives pairs 1-3, 1-5,
    // 2-4 and 3-5: Beta, Beta, Alfa, Beta.
    const struct {
        const char* what;
        std::vector<std::string> names;
        std::vector<std::string> messages;
    } cases[] = {
        {"empty register", {}, {}},
        {"one player", {"Rossi Mario"}, {}},
        {"case counts", {"Rossi Mario", "rossi mario"}, {}},
        {"a leading blank counts", {"Rossi Mario", " Rossi Mario"}, {}},
        {"a tab is not trimmed away in the comparison", {"Rossi", "\tRossi"}, {}},
        {"one pair", {"Verdi", "Rossi Mario", "Rossi Mario"}, {"Il giocatore Rossi Mario e' doppione"}},
        {"three equal names give three pairs",
         {"Neri", "Neri", "Bianchi", "Neri"},
         {"Il giocatore Neri e' doppione", "Il giocatore Neri e' doppione", "Il giocatore Neri e' doppione"}},
        {"pair 1-4 before pair 2-3",
         {"Alfa", "Beta", "Beta", "Alfa"},
         {"Il giocatore Alfa e' doppione", "Il giocatore Beta e' doppione"}},
        {"pairs ordered by their first record",
         {"Beta", "Alfa", "Beta", "Alfa", "Beta"},
         {"Il giocatore Beta e' doppione", "Il giocatore Beta e' doppione", "Il giocatore Alfa e' doppione",
          "Il giocatore Beta e' doppione"}},
        {"two blank names", {"", "Rossi", ""}, {"Il giocatore  e' doppione"}},
        {"the message shows the trimmed name", {"  Gialli Ugo", "  Gialli Ugo"}, {"Il giocatore Gialli Ugo e' doppione"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::KeyByKeySession session;
        makeRegister(session.context, c.names);
        const std::string before = testing::readFile("giocatori.dbf");
        // One key per expected box, alternating Enter and Esc, so either key must close a box.
        // scriptDone below then shows that exactly one key was read per box.
        for (size_t i = 0; i < c.messages.size(); ++i) session.script.key(i % 2 == 0 ? key::Enter : key::Esc);

        FCONTROLLAGIOCATORIDOPPIONI(session.context);

        EXPECT_EQ(boxMessages(session.backend), c.messages);
        // One screen capture per box shown, and no others.
        EXPECT_EQ(session.backend.screens.size(), c.messages.size());
        EXPECT_TRUE(session.script.scriptDone());
        EXPECT_FALSE(session.context.tables.isOpen());
        // The check only reads the register, so its bytes are unchanged.
        EXPECT_EQ(testing::readFile("giocatori.dbf"), before);
    }
}

TEST(DuplicateNames, MarkedRecordsCountToo) {
    testing::KeyByKeySession session;
    // Record 3 is marked, yet it still pairs with record 1.
    makeRegister(session.context, {"Rossi", "Verdi", "Rossi"}, {3});
    session.script.key(key::Enter);
    FCONTROLLAGIOCATORIDOPPIONI(session.context);
    EXPECT_EQ(boxMessages(session.backend), std::vector<std::string>{"Il giocatore Rossi e' doppione"});
}

TEST(DuplicateNames, BoxInDefaultColoursWithOk) {
    testing::KeyByKeySession session;
    makeRegister(session.context, {"Rossi", "Rossi"});
    session.script.key(key::Enter);
    FCONTROLLAGIOCATORIDOPPIONI(session.context);
    ASSERT_EQ(session.backend.screens.size(), 1u);
    const screen::Screen& shown = session.backend.screens[0];
    // "Il giocatore Rossi e' doppione": 30 characters widened to 34, columns 21 to 58.
    EXPECT_EQ(shown.rowText(11, 23, 56), "  Il giocatore Rossi e' doppione  ");
    EXPECT_EQ(shown.rowText(13, 38, 41), " Ok ");
    // The message is white on red and the Ok button white on blue.
    EXPECT_EQ(shown.at(11, 30).attr, screen::attribute(screen::White, screen::Red));
    EXPECT_EQ(shown.at(13, 39).attr, screen::attribute(screen::White, screen::Blue));
    // The box is gone again afterwards.
    EXPECT_EQ(session.context.screen().rowText(11).find("doppione"), std::string::npos);
}

TEST(DuplicateNames, MissingRegisterGoesToTheErrorHandler) {
    testing::KeyByKeySession session;
    // The handler takes the failure from opening the missing register.
    testing::ScriptedErrorHandler errors(session.context);
    FCONTROLLAGIOCATORIDOPPIONI(session.context);
    EXPECT_EQ(errors.codes(), std::vector<int>{1001});
    // No box appears when the register cannot be opened.
    EXPECT_TRUE(session.backend.screens.empty());
}

// The pairs as the plain double loop over every pair finds them.
std::vector<size_t> everyPair(const std::vector<std::string>& names) {
    // Index i is pushed once for each later equal name. Three equal names at 0, 1 and 2 give 0, 0,
    // 1.
    std::vector<size_t> firsts;
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        for (size_t j = i + 1; j < names.size(); ++j) {
            if (names[i] == names[j]) firsts.push_back(i);
        }
    }
    return firsts;
}

TEST(DuplicatePairFirsts, SameAsComparingEveryPair) {
    // The fixed seed 7 makes every run draw the same 200 rounds.
    std::mt19937 generator(7);
    for (int round = 0; round < 200; ++round) {
        // Up to 40 names from only six letters, so equal names are common.
        std::uniform_int_distribution<int> count(0, 40), letter(0, 5);
        std::vector<std::string> names(static_cast<size_t>(count(generator)));
        for (std::string& name : names) {
            // Each name is padded to 20 characters.
            name = runtime::padded(std::string(1, static_cast<char>('a' + letter(generator))), 20);
            // For about one name in six the letter is overwritten, which leaves a name of only
            // blanks.
            if (letter(generator) == 0) name[0] = ' ';  // some blank names
        }
        // duplicatePairFirsts must return the same indices in the same order as the double loop.
        ASSERT_EQ(duplicatePairFirsts(names), everyPair(names)) << "round " << round;
    }
}

}  // namespace
}  // namespace griv::players
