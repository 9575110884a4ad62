/*
 * Checks that KeyExpression::parse turns an index key text into an expression whose valid() and
 * error() describe the parse, and whose evaluate() builds the key from a field reader. Each Record
 * serves its fields through reader() and logs every name asked for, so a test can see which fields
 * an evaluation read. Syntax faults show at parse time as an error message holding the token and a
 * 1-based position. Operand type faults show only at evaluate(), which throws
 * KeyExpressionTypeError. Evaluating an expression that never parsed throws std::logic_error.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "platform/table/IndexKeys.h"
#include "platform/table/KeyExpression.h"

namespace griv::table {
namespace {

using runtime::Number;

// One record: upper-case field names to values; any other name fails the test.
struct Record {
    // The transparent std::less<> lets find() take the string_view straight from the reader, with
    // no std::string built for the lookup.
    std::map<std::string, Value, std::less<>> fields;
    // Mutable so the const reader can log names; a test that checks it clears it first, since the
    // records are shared globals.
    mutable std::vector<std::string> asked;

    // The lambda captures this, so the reader must not outlive its Record.
    FieldReader reader() const {
        return [this](std::string_view name) -> Value {
            asked.emplace_back(name);
            // Lookup is exact; as the test below shows ("field->giocat1" asks for "GIOCAT1"), the
            // expression upper-cases field names before asking.
            const auto found = fields.find(name);
            if (found == fields.end()) throw std::out_of_range("no field " + std::string(name));
            return found->second;
        };
    }
};

const Record game{{{"TURNO", Number::field(9, 3, 0)},
                   {"TOTPUNTI", Number::field(1.5, 6, 2)},
                   {"GIOCAT1", std::string("Rossi Mario         ")}},
                  {}};
const Record player{{{"NOMINATIVO", std::string("Bianchi Anna        ")}}, {}};
const Record standing{{{"TOTPUNTI", Number::field(2.5, 10, 2)}, {"BUCHHOLZ", Number::field(0, 10, 2)}}, {}};

// On a failed parse the EXPECT records the failure and an empty text is returned, so the caller's
// comparison fails readably instead of evaluating an invalid expression.
Value evaluated(std::string_view text, const Record& record) {
    const KeyExpression expression = KeyExpression::parse(text);
    EXPECT_TRUE(expression.valid()) << text << ": " << expression.error();
    if (!expression.valid()) return std::string();
    return expression.evaluate(record.reader());
}

std::string textOf(const Value& value) { return isText(value) ? asText(value) : "(a number)"; }

TEST(KeyExpression, TheSystemsFourTexts) {
    const Value round = evaluated("field->turno", game);
    ASSERT_FALSE(isText(round));
    EXPECT_EQ(asNumber(round).value, 9);
    EXPECT_EQ(asNumber(round).width, 3);

    // Str pads to the field's width: turno (width 3) gives "  9" and totpunti (width 6, 2
    // decimals) gives "  1.50".
    EXPECT_EQ(textOf(evaluated("Str( field->turno ) + Descend( Str( field->totpunti ) )", game)),
              "  9" + descendingKey("  1.50"));
    EXPECT_EQ(textOf(evaluated("field->nominativo", player)), "Bianchi Anna        ");
    // StrZero fills the width with zeros: 2.5 at width 10 with 2 decimals gives "0000002.50". The
    // ", 8, 2" sit outside StrZero's parentheses, so they are extra Descend arguments, which
    // Descend ignores.
    EXPECT_EQ(textOf(evaluated("Descend( StrZero( field->totpunti ), 8, 2 ) + Descend( StrZero( field->buchholz ), 8, 2 )",
                               standing)),
              descendingKey("0000002.50") + descendingKey("0000000.00"));
}

// A number literal is 10 wide plus a point and its decimals: 7 gives 10 characters, 0.5 gives 12
// and 12.25 gives 13.
TEST(KeyExpression, OtherWellFormedTexts) {
    const struct {
        const char* text;
        std::string key;
    } cases[] = {
        {"FIELD->GIOCAT1", "Rossi Mario         "},
        {"Field->Giocat1", "Rossi Mario         "},
        {"field -> giocat1", "Rossi Mario         "},
        {"str(field->turno)", "  9"},
        {"STRZERO(field->turno)", "009"},
        {"\tDescend (\r\n str ( field->totpunti ) )  ", descendingKey("  1.50")},
        {"field->giocat1+field->giocat1+Str(field->turno)", "Rossi Mario         Rossi Mario           9"},
        {"Str(7)", "         7"},
        {"Str(0.5)", "         0.5"},
        {"StrZero(12.25)", "0000000012.25"},
        {"Descend(Descend(field->giocat1))", "Rossi Mario         "},
        {"Descend(Str(field->turno), 1.5, field->giocat1 + field->giocat1)", descendingKey("  9")},
    };
    for (const auto& c : cases) EXPECT_EQ(textOf(evaluated(c.text, game)), c.key) << c.text;
}

// Descend evaluates only its first argument; reading the second would throw out_of_range, since no
// such field exists.
TEST(KeyExpression, ArgumentsThatDescendIgnoresAreNeverRead) {
    game.asked.clear();
    evaluated("Descend(field->giocat1, field->nosuchfield)", game);
    EXPECT_EQ(game.asked, std::vector<std::string>{"GIOCAT1"});
}

// Positions count from 1: in "field->turno)" the stray ")" is the 13th character, and for
// "field->" the end is reported at position 8.
TEST(KeyExpression, IllFormedTextsAreRefusedWithAReason) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "unexpected end at position 1"},
        {"   ", "unexpected end"},
        {"field->", "expected a field name"},
        {"field turno", "expected \"->\""},
        {"field->turno +", "unexpected end"},
        {"field->turno + + field->turno", "unexpected \"+\""},
        {"Str(field->turno", "expected \")\""},
        {"Str()", "unexpected \")\""},
        {"Str field->turno", "expected \"(\""},
        {"Str(field->turno, 3)", "one argument"},
        {"StrZero(field->totpunti, 8, 2)", "one argument"},
        {"Upper(field->giocat1)", "unknown name \"Upper\" at position 1"},
        {"turno", "unknown name"},
        {"field->turno)", "unexpected \")\" at position 13"},
        {"Descend(,)", "unexpected \",\""},
        {"(field->turno)", "unexpected \"(\""},
        {"field->turno - 1", "unexpected \"-\""},
        {"field->giocat1 \"x\"", "unexpected"},
        {"1..2", "unexpected \".2\""},
        {"field->", "position 8"},
    };
    for (const auto& c : cases) {
        const KeyExpression expression = KeyExpression::parse(c.text);
        EXPECT_FALSE(expression.valid()) << c.text;
        EXPECT_NE(expression.error().find(c.error), std::string::npos) << c.text << ": " << expression.error();
    }
}

// Ten thousand open "Descend(" must be refused by a depth limit, not by recursing until the stack
// runs out. Ten levels stay well within it, and each pair of Descend cancels.
TEST(KeyExpression, DeepNestingIsRefusedNotOverflowed) {
    std::string text;
    for (int i = 0; i < 10000; ++i) text += "Descend(";
    text += "field->giocat1";
    const KeyExpression expression = KeyExpression::parse(text);
    EXPECT_FALSE(expression.valid());
    EXPECT_NE(expression.error().find("nesting too deep"), std::string::npos);

    std::string shallow;
    for (int i = 0; i < 10; ++i) shallow += "Descend(";
    shallow += "field->giocat1" + std::string(10, ')');
    EXPECT_EQ(textOf(evaluated(shallow, game)), "Rossi Mario         ");
}

// These texts parse, since operand types are checked only on evaluation: Str and StrZero need a
// number, Descend needs text, and + joins only texts.
TEST(KeyExpression, TypeMismatchesAreReportedWhenEvaluated) {
    const char* texts[] = {"Str(field->giocat1)", "StrZero(field->giocat1)", "Descend(field->turno)",
                           "field->turno + Str(field->turno)", "Str(field->turno) + 1"};
    for (const char* text : texts) {
        const KeyExpression expression = KeyExpression::parse(text);
        ASSERT_TRUE(expression.valid()) << text;
        EXPECT_THROW(expression.evaluate(game.reader()), KeyExpressionTypeError) << text;
    }
    // "Str(" fails to parse, and a default-constructed expression was never parsed; evaluating
    // either is a misuse and throws logic_error.
    EXPECT_THROW(KeyExpression::parse("Str(").evaluate(game.reader()), std::logic_error);
    EXPECT_THROW(KeyExpression().evaluate(game.reader()), std::logic_error);
}

}  // namespace
}  // namespace griv::table
