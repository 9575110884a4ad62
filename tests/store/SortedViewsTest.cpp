// Each order of the temporary index: the callback gives, on every record and on
// the phantom record, the key that the engine's evaluation of the order's text
// gives (the text the table editor evaluates to follow a changed record), and
// the index built with it holds that text.

#include "store/SortedViews.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/table/KeyExpression.h"
#include "store/Schema.h"
#include "store/TableCreators.h"
#include "support/ScriptedErrorHandler.h"
#include "support/Session.h"
#include "support/TournamentTables.h"

namespace griv {
namespace {

using runtime::Number;

// Why two keys differ, or "" when they are the same value of the same kind.
std::string difference(const table::Value& fromText, const table::Value& fromCallback) {
    if (table::isText(fromText) != table::isText(fromCallback)) return "one key is a text, the other a number";
    if (table::isText(fromText)) {
        if (table::asText(fromText) == table::asText(fromCallback)) return "";
        return "text \"" + table::asText(fromText) + "\" against \"" + table::asText(fromCallback) + "\"";
    }
    const Number& a = table::asNumber(fromText);
    const Number& b = table::asNumber(fromCallback);
    if (a.value == b.value && a.width == b.width && a.decimals == b.decimals) return "";
    return "number " + runtime::numberText(a) + " against " + runtime::numberText(b);
}

class SortedViews : public ::testing::Test {
protected:
    // Walks the open table in record order, the phantom record last, and compares
    // the order's two keys on each; then checks the built index keeps the text.
    // A field the text names and the table lacks is reported to the error handler.
    void expectTextAndCallbackAgree(const store::SortedView& view);

    testing::Session session;
    testing::ScriptedErrorHandler errors{session.context};
    table::WorkAreas& tables = session.context.tables;
};

void SortedViews::expectTextAndCallbackAgree(const store::SortedView& view) {
    SCOPED_TRACE(view.expressionText);
    const table::KeyExpression expression = table::KeyExpression::parse(view.expressionText);
    ASSERT_TRUE(expression.valid()) << expression.error();
    const table::FieldReader readField = [this](std::string_view name) { return tables.get(name); };
    ASSERT_GT(tables.recordCount(), 0);
    for (int record = 1; record <= tables.recordCount() + 1; ++record) {
        tables.goTo(record);
        EXPECT_EQ(difference(expression.evaluate(readField), view.key(tables)), "") << "record " << record;
    }
    store::buildSortedView(tables, view);
    EXPECT_EQ(tables.indexExpression(), view.expressionText);
    EXPECT_EQ(errors.codes(), std::vector<int>{});
}

TEST_F(SortedViews, RoundAndBoardOrdersOverGames) {
    // Rounds of one to three digits; totals with and without decimals, the widest,
    // and one never written (blank in the file).
    std::vector<testing::StoredGame> games;
    const int rounds[] = {1, 9, 10, 123, 999};
    const double totals[] = {0, 0.5, 1.5, 12.25, 999.99};
    for (int i = 0; i < 5; ++i) {
        testing::StoredGame game = testing::storedGame("Bianco", "Nero", 1, 0, rounds[i]);
        game.totalPoints = totals[i];
        games.push_back(game);
    }
    testing::writeGames(session.context, games);
    tables.open(store::kGamesTable);
    tables.append();  // a game whose fields stay blank
    tables.goTop();
    expectTextAndCallbackAgree(store::kRoundOrder);
    expectTextAndCallbackAgree(store::kBoardOrder);
    tables.close();
}

TEST_F(SortedViews, NameOrderOverTheRegister) {
    testing::writeTournament(session.context, {"Anna", "", "Zeno Bianchi Rossi Verdi", "\x8D" "Ivo"}, {});
    tables.open(store::kPlayersTable);
    expectTextAndCallbackAgree(store::kNameOrder);
    tables.close();
}

TEST_F(SortedViews, StandingsOrderOverTheStandings) {
    tables.create(store::kStandingsTable, store::standingsFields());
    tables.open(store::kStandingsTable);
    const struct {
        double points;
        double buchholz;
    } rows[] = {{0, 0}, {2.5, 0}, {12, 7.5}, {1234567.25, 99.5}};
    for (const auto& row : rows) {
        tables.append();
        tables.put(store::standingsField::kPlayer, std::string("Anna"));
        tables.put(store::standingsField::kPoints, Number::withDecimals(row.points, store::kStandingsDecimals));
        tables.put(store::standingsField::kBuchholz, Number::withDecimals(row.buchholz, store::kStandingsDecimals));
    }
    tables.append();  // a player without games: buchholz stays blank
    tables.put(store::standingsField::kPoints, Number::withDecimals(0, store::kStandingsDecimals));
    tables.goTop();
    expectTextAndCallbackAgree(store::kStandingsOrder);
    tables.close();
}

// Without a table each field read is a failure of its own: the two-field keys
// report their fields in the key's order.
TEST_F(SortedViews, WithoutATableTheKeysReportTheirFieldsInOrder) {
    const auto operands = [&] {
        std::vector<std::string> names;
        for (const runtime::Failure& failure : errors.failures) names.push_back(failure.operand);
        errors.failures.clear();
        return names;
    };
    store::boardOrderKey(tables);
    EXPECT_EQ(operands(), (std::vector<std::string>{"TURNO", "TOTPUNTI"}));
    store::standingsKey(tables);
    EXPECT_EQ(operands(), (std::vector<std::string>{"TOTPUNTI", "BUCHHOLZ"}));
}

}  // namespace
}  // namespace griv
