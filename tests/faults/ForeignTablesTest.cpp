// Tables written by other DBF programs, with a field of the other type where the
// system reads a number or a text: every operation that reads the field reports
// 1020 "Data type error" naming it, and after "Default" goes on to its end. No
// table's contents end the program.
//
// And results with more decimals than the system writes: the points of a new
// round's boards are the exact sums of what the fields spell.

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Text.h"
#include "platform/table/FieldValues.h"
#include "players/DuplicateNames.h"
#include "pairing/PairingOperations.h"
#include "players/PlayerOperations.h"
#include "results/ResultOperations.h"
#include "standings/StandingsOperations.h"
#include "store/Schema.h"
#include "store/SortedViews.h"
#include "support/BoxMessagesAtKeyReads.h"
#include "support/TableFixture.h"

namespace griv::testing {
namespace {

using Records = std::vector<std::vector<std::string>>;  // field texts in field order

// `fields` with the field `name` given another type, width and decimals.
std::vector<table::Field> changed(std::vector<table::Field> fields, const std::string& name,
                                            char type, int width, int decimals) {
    for (table::Field& field : fields) {
        if (field.name == name) field = {name, type, width, decimals};
    }
    return fields;
}

// Creates the table with these fields and records: a C field takes the text, an N
// field the number it spells.
void writeTable(table::WorkAreas& tables, const char* name, const std::vector<table::Field>& fields,
                const Records& records) {
    tables.create(name, fields);
    tables.open(name);
    for (const std::vector<std::string>& record : records) {
        tables.append();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const table::Field& field = fields[i];
            const table::FieldHandle handle{static_cast<int>(i), field.name};
            if (field.type == 'C') {
                tables.put(handle, record[i]);
            } else {
                tables.put(handle, runtime::Number::withDecimals(table::numberFromText(record[i]), field.decimals));
            }
        }
    }
    tables.close();
}

const Records kPlayers = {{"Anna"}, {"Bruno"}, {"Carla"}, {"Dario"}};
const Records kGames = {{"Anna", "Bruno", "1", "0", "1", "0"}, {"Carla", "Dario", "0.5", "0.5", "1", "0"}};

struct ForeignTable {
    const char* table;
    const char* field;  // as created
    char type;
    int width;
    int decimals;
};

// The register and the games, one of them with the field given another type.
void writeTournament(table::WorkAreas& tables, const ForeignTable& foreign, const Records& games = kGames) {
    const bool players = std::string(foreign.table) == store::kPlayersTable;
    auto fields = [&](std::vector<table::Field> own, bool foreignTable) {
        return foreignTable ? changed(std::move(own), foreign.field, foreign.type, foreign.width, foreign.decimals)
                            : own;
    };
    writeTable(tables, store::kPlayersTable, fields(store::playersFields(), players), kPlayers);
    writeTable(tables, store::kGamesTable, fields(store::gamesFields(), !players), games);
}

struct Operation {
    const char* name;
    void (*run)(Context&);
    std::vector<int> keys;  // each to a waiting key read; none: the pairing's Esc and "SI"
};

const std::vector<Operation>& operations() {
    static const std::vector<Operation> all = {
        {"pairing", FGENERAZIONETURNOSUCCESSIVO, {}},
        {"standings", FCLASSIFICA, {key::Esc, key::Enter}},
        {"player card", FSCHEDAGIOCATORE, {key::Enter, key::Esc, key::Enter}},
        {"all games", FVISUALIZZAPARTITE, {key::Esc, key::Enter}},
        {"last round", FVISUALIZZAULTIMOTURNO, {key::Esc, key::Enter}},
        {"raw editing", FEDITINGMANUALEPARTITE, {key::Enter, key::Esc, key::Enter, key::Enter, key::Enter, key::Enter}},
        {"duplicate names", FCONTROLLAGIOCATORIDOPPIONI, std::vector<int>(6, key::Enter)},
    };
    return all;
}

// Runs the operation to its end over tables that `prepare` writes, in a session of
// its own, and gives the failures it reported. A failure that escapes, or a wait
// for a key past the script, fails the case.
template <class PreparedSession>
std::vector<runtime::Failure> failuresOf(PreparedSession& session, console::VirtualBackend& keys,
                                         const Operation& operation,
                                         const std::function<void(table::WorkAreas&)>& prepare) {
    ScriptedErrorHandler errors(session.context);
    prepare(session.context.tables);
    errors.failures.clear();
    if (operation.keys.empty()) keys.key(key::Esc).after(10).key('S');
    for (int code : operation.keys) keys.key(code);
    try {
        operation.run(session.context);
    } catch (const console::ScriptExhausted&) {
        ADD_FAILURE() << operation.name << " waited for a key past its script:\n" << keys.dump();
    } catch (const std::exception& escaped) {
        ADD_FAILURE() << operation.name << " ended on: " << escaped.what();
    }
    session.context.tables.closeAll();
    return errors.failures;
}

// The pairing polls for its Esc; every other operation gets its keys at its waiting reads.
std::vector<runtime::Failure> failuresOf(const Operation& operation,
                                         const std::function<void(table::WorkAreas&)>& prepare) {
    if (operation.keys.empty()) {
        Session session;
        return failuresOf(session, session.backend, operation, prepare);
    }
    KeyByKeySession session;
    return failuresOf(session, session.script, operation, prepare);
}

bool reportsDataTypeError(const std::vector<runtime::Failure>& failures, const std::string& field) {
    for (const runtime::Failure& failure : failures) {
        if (failure.code == 1020 && failure.operand == runtime::upperCase(field)) return true;
    }
    return false;
}

TEST(ForeignFieldTypes, EveryReadOfTheOtherTypeIsTheDataTypeError) {
    struct Case {
        ForeignTable foreign;
        std::vector<std::string> readers;  // the operations that read the field as the system's type
    };
    const Case cases[] = {
        {{"partite", "risult1", 'C', 4, 0},
         {"pairing", "standings", "player card", "all games", "last round", "raw editing"}},
        {{"partite", "giocat1", 'N', 20, 0},
         {"pairing", "standings", "player card", "all games", "last round", "raw editing"}},
        {{"partite", "turno", 'C', 3, 0}, {"pairing", "all games", "last round", "raw editing"}},
        {{"giocatori", "nominativo", 'N', 20, 0},
         {"pairing", "standings", "player card", "raw editing", "duplicate names"}},
    };
    for (const Case& c : cases) {
        for (const Operation& operation : operations()) {
            if (std::find(c.readers.begin(), c.readers.end(), operation.name) == c.readers.end()) continue;
            SCOPED_TRACE(std::string(c.foreign.table) + "." + c.foreign.field + " of type " + c.foreign.type + ", " +
                         operation.name);
            const auto failures =
                failuresOf(operation, [&](table::WorkAreas& tables) { writeTournament(tables, c.foreign); });
            EXPECT_TRUE(reportsDataTypeError(failures, c.foreign.field));
        }
    }
}

TEST(ForeignFieldTypes, TheStandingsOrderReportsATextTotal) {
    Session session;
    ScriptedErrorHandler errors(session.context);
    table::WorkAreas& tables = session.context.tables;
    writeTable(tables, store::kStandingsTable, changed(store::standingsFields(), "totpunti", 'C', 10, 0),
               {{"Anna", "1.00", "0.50"}, {"Bruno", "0.50", "1.00"}});
    errors.failures.clear();
    tables.open(store::kStandingsTable);
    store::buildSortedView(tables, store::kStandingsOrder);
    tables.close();
    ASSERT_FALSE(errors.failures.empty());
    EXPECT_EQ(errors.codes().front(), 1020);
    EXPECT_EQ(errors.failures.front().operand, "TOTPUNTI");
}

// Results of two and three decimals: the new boards' `totpunti` is the exact sum of
// the two players' totals, rounded once to the field.
TEST(ForeignFieldTypes, ResultsWithMoreDecimalsAddUpExactly) {
    struct Case {
        int decimals;
        Records games;
        const char* totalPoints;  // of the new board of Anna and Bruno
    };
    const Case cases[] = {
        {2, {{"Anna", "Bruno", "0.25", "0.75", "1", "0"}, {"Bruno", "Anna", "0.5", "0.25", "2", "0"}}, "  1.75"},
        {2, {{"Anna", "Bruno", "0.25", "0.25", "1", "0"}}, "  0.50"},
        {3, {{"Anna", "Bruno", "0.665", "2.675", "1", "0"}}, "  3.34"},
        {3, {{"Anna", "Bruno", "0.005", "0.000", "1", "0"}}, "  0.01"},
    };
    const Operation pairing{"pairing", FGENERAZIONETURNOSUCCESSIVO, {}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totalPoints);
        Session session;
        const auto failures = failuresOf(session, session.backend, pairing, [&](table::WorkAreas& tables) {
            writeTable(tables, store::kPlayersTable, store::playersFields(), {{"Anna"}, {"Bruno"}});
            const std::vector<table::Field> fields =
                changed(changed(store::gamesFields(), "risult1", 'N', 6, c.decimals), "risult2", 'N', 6, c.decimals);
            writeTable(tables, store::kGamesTable, fields, c.games);
        });
        EXPECT_TRUE(failures.empty());
        const std::string file = readFile(session.directory.path() / "partite.dbf");
        // The new board is the last record, before the end mark, and totpunti its last field.
        ASSERT_EQ(file.size(), 226 + (c.games.size() + 1) * (1 + 20 + 20 + 6 + 6 + 3 + 6) + 1);
        EXPECT_EQ(file.substr(file.size() - 1 - 6, 6), c.totalPoints);
    }
}

}  // namespace
}  // namespace griv::testing
