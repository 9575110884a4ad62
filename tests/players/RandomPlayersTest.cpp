/*
 * Drives the random-player generator through scripted keys and checks the screen, the giocatori
 * and partite tables and the order of draws. Each session answers 's', types a count and closes
 * the notice that reports how many players were stored. Expected names are rebuilt from
 * players::kGivenNames, capitalised and blank-padded to 20, using a separate
 * runtime::RandomInteger started from the same state.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/keyboard/KeyCodes.h"
#include "players/GivenNames.h"
#include "players/PlayerOperations.h"
#include "support/Session.h"
#include "support/Waiting.h"

namespace griv {
namespace {

// Expects a lowercase first letter and shifts it by the offset between 'a' and 'A', so "felice"
// becomes "Felice".
std::string capitalised(std::string_view entry) {
    std::string name(entry);
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

// Reads nominativo from each record in table order and closes the table again.
std::vector<std::string> storedPlayers(Context& context) {
    std::vector<std::string> names;
    context.tables.open("giocatori");
    context.tables.forEach([&] { names.push_back(context.tables.text("nominativo")); });
    context.tables.close();
    return names;
}

// Confirms, types the count and Enter, and closes the done notice.
void addRandomPlayers(testing::Session& session, std::string_view count) {
    session.backend.key('s').text(count).keys({key::Enter, key::Enter});
    FNOMICASUALI(session.context);
    // scriptDone shows every scripted key was read, so no prompt was left waiting.
    EXPECT_TRUE(session.backend.scriptDone());
}

// The state before the draw that gives `index` (1 to 5,600), from state 1 on.
std::int64_t stateBeforeDrawing(std::int64_t index) {
    // Draws from state 1 until the result is `index`; setting the returned state makes the next
    // between(1, 5600) yield it.
    runtime::ManualClock clock;
    runtime::RandomInteger random(0);
    random.setState(1);
    for (;;) {
        const std::int64_t before = random.state();
        if (random.between(clock, 1, 5600) == index) return before;
    }
}

// Stops at the first key wait, so the prompt is still shown: the field starts at column 52 in
// inverse while column 51 keeps normal colours.
TEST(RandomPlayers, PromptFieldAndNotice) {
    testing::Session session;
    session.backend.key('s').key('2');
    testing::runUntilWaiting([&] { FNOMICASUALI(session.context); });
    const screen::Screen& shown = session.backend.shown;
    EXPECT_EQ(shown.rowText(5, 10, 56), "Quanti giocatori casuali vuoi generare ?  2    ");
    EXPECT_EQ(shown.at(5, 52).attr, screen::attribute(screen::Black, screen::LightGrey));
    EXPECT_EQ(shown.at(5, 51).attr, screen::attribute(screen::LightGrey, screen::Black));

    testing::Session next;
    next.backend.key('s').text("24").key(key::Enter);
    testing::runUntilWaiting([&] { FNOMICASUALI(next.context); });
    EXPECT_NE(next.backend.shown.rowText(11).find("Sono stati aggiunti in archivio 24 giocatori."), std::string::npos)
        << next.backend.dump();
    EXPECT_EQ(storedPlayers(next.context).size(), 24u);
}

TEST(RandomPlayers, NoOrEscChangesNothing) {
    // None of these answers may rewrite the existing players file or create partite.dbf.
    for (int answer : {int{'n'}, key::Esc, key::Enter}) {
        testing::Session session;
        testing::writeFile("giocatori.dbf", "untouched");
        session.backend.key(answer);
        FNOMICASUALI(session.context);
        EXPECT_TRUE(session.backend.scriptDone());
        EXPECT_EQ(testing::readFile("giocatori.dbf"), "untouched");
        EXPECT_FALSE(std::filesystem::exists("partite.dbf"));
    }
}

// The stored set must equal the whole capitalised list, while the stored order differs from list
// order because records follow the draws.
TEST(RandomPlayers, AllFiveThousandSixHundredOnceInDrawOrder) {
    testing::Session session;
    addRandomPlayers(session, "5600");
    const std::vector<std::string> names = storedPlayers(session.context);
    ASSERT_EQ(names.size(), 5600u);
    std::set<std::string> expected;
    std::vector<std::string> listOrder;
    for (std::string_view entry : players::kGivenNames) {
        std::string name = capitalised(entry);
        name.resize(20, ' ');
        expected.insert(name);
        listOrder.push_back(name);
    }
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    EXPECT_NE(names, listOrder);
}

// Esc, a long value ended by Esc, an empty Enter and a negative count each store nobody, yet the
// notice appears and partite.dbf holds only its header.
TEST(RandomPlayers, CountsThatStoreNobody) {
    const struct {
        std::vector<int> keys;
        const char* shown;
    } cases[] = {
        {{key::Esc}, "0"},
        {{'0', '6', '0', '0', '0', key::Esc}, "0"},
        {{key::Enter}, "0"},
        {{'-', '3', key::Enter}, "0"},  // the notice counts the players stored
    };
    for (const auto& c : cases) {
        testing::Session session;
        session.backend.key('s');
        for (int code : c.keys) session.backend.key(code);
        testing::runUntilWaiting([&] { FNOMICASUALI(session.context); });
        EXPECT_NE(session.backend.shown.rowText(11).find(std::string("archivio ") + c.shown + " giocatori."),
                  std::string::npos)
            << session.backend.dump();
        EXPECT_TRUE(storedPlayers(session.context).empty());
        EXPECT_EQ(testing::readFile("partite.dbf").size(), 227u);  // header of six fields, end mark
    }
}

// Each call keeps its own set of used indexes, so names repeat across calls but not within one,
// and the second call continues the sequence begun at 4242.
TEST(RandomPlayers, TwoCallsContinueOneSequence) {
    testing::Session session;
    session.context.random.setState(4242);
    addRandomPlayers(session, "3");
    const std::vector<std::string> first = storedPlayers(session.context);
    addRandomPlayers(session, "3");
    const std::vector<std::string> second = storedPlayers(session.context);

    runtime::ManualClock clock;
    runtime::RandomInteger reference(0);
    reference.setState(4242);
    std::vector<std::string> expected;
    for (int call = 0; call < 2; ++call) {
        std::set<std::int64_t> used;
        for (int k = 0; k < 3; ++k) {
            std::int64_t i = 0;
            do i = reference.between(clock, 1, 5600);
            while (!used.insert(i).second);
            std::string name = capitalised(players::kGivenNames[static_cast<size_t>(i - 1)]);
            name.resize(20, ' ');
            expected.push_back(name);
        }
    }
    EXPECT_EQ(first, std::vector<std::string>(expected.begin(), expected.begin() + 3));
    EXPECT_EQ(second, std::vector<std::string>(expected.begin() + 3, expected.end()));
}

TEST(RandomPlayers, SpecialByteStoredUnchangedWithTwelveBlanks) {
    testing::Session session;
    // The entry at index 1929 holds a byte above 127, which must be stored unchanged with twelve
    // blanks filling the 20-character field.
    session.context.random.setState(stateBeforeDrawing(1929));
    addRandomPlayers(session, "1");
    const std::string file = testing::readFile("giocatori.dbf");
    // Header of one field: 32 + 32 + 1 bytes and a zero byte; then the deletion flag and the name.
    ASSERT_GE(file.size(), 66u + 21u);
    EXPECT_EQ(file.substr(66, 21), std::string(" Felicit\x87") + std::string(12, ' '));
}

}  // namespace
}  // namespace griv
