#pragma once
// A session with a scripted error handler and the tournament's table structures,
// for the table engine's tests.

#include <gtest/gtest.h>

#include <string>

#include "store/TableCreators.h"
#include "support/ScriptedErrorHandler.h"
#include "support/Session.h"

namespace griv::testing {

// A value that is a number of the given value and kind.
inline ::testing::AssertionResult isNumber(const table::Value& v, double value, int width, int decimals) {
    if (table::isText(v)) return ::testing::AssertionFailure() << "a text: \"" << table::asText(v) << "\"";
    const runtime::Number& n = table::asNumber(v);
    if (n.value == value && n.width == width && n.decimals == decimals) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << n.value << " width " << n.width << " decimals " << n.decimals;
}

class TableTest : public ::testing::Test {
protected:
    Session session;
    ScriptedErrorHandler errors{session.context};
    table::WorkAreas& tables = session.context.tables;

    // A games record appended with its values (the record stays current).
    void appendGame(const std::string& first, const std::string& second, double result1, double result2, int round,
                    double totalPoints) {
        tables.append();
        tables.put("giocat1", first);
        tables.put("giocat2", second);
        tables.put("risult1", runtime::Number::whole(result1));
        tables.put("risult2", runtime::Number::whole(result2));
        tables.put("turno", runtime::Number::whole(round));
        tables.put("totpunti", runtime::Number::whole(totalPoints));
    }
    void appendPlayer(const std::string& name) {
        tables.append();
        tables.put("nominativo", name);
    }
    // Record n's bytes in a file written by the engine.
    static std::string recordBytes(const std::string& file, size_t headerLength, size_t recordLength, size_t n) {
        return file.substr(headerLength + (n - 1) * recordLength, recordLength);
    }
};

}  // namespace griv::testing
