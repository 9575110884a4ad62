// Damaged table files: each gets the engine's own error (1010 "Read error", 1012
// "Corruption detected") or opens with what it can be read as; never a crash or a
// hang, and whatever opens can be walked, written and closed.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dialogs/DefaultErrorHandler.h"
#include "platform/keyboard/KeyCodes.h"
#include "support/TableFixture.h"
#include "support/Waiting.h"

namespace griv::testing {
namespace {

// partite.dbf with two games, as the system writes it.
std::string gamesFile() {
    Session made;
    ScriptedErrorHandler errors(made.context);
    FCREAARCHIVIOPARTITE(made.context);
    table::WorkAreas& tables = made.context.tables;
    tables.open(store::kGamesTable);
    for (int i = 1; i <= 2; ++i) {
        tables.append();
        tables.put("giocat1", std::string("Bianco ") + char('0' + i));
        tables.put("turno", runtime::Number::whole(1));
    }
    tables.close();
    return readFile(made.directory.path() / "partite.dbf");
}

struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
    std::vector<int> expectedCodes;  // of the open
};
// A failing case names its damage.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

void putWord(std::string& bytes, size_t offset, unsigned value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

constexpr size_t kDescriptor1 = 32;  // the first field descriptor
constexpr size_t kTerminator = 32 + 6 * 32;

const std::vector<Damage>& damages() {
    static const std::vector<Damage> all = {
        {"EmptyFile", [](std::string& b) { b.clear(); }, {1010}},
        {"CutInsideTheHeader", [](std::string& b) { b.resize(20); }, {1010}},
        {"CutInsideTheDescriptors", [](std::string& b) { b.resize(100); }, {1010}},
        {"WrongVersionByte", [](std::string& b) { b[0] = 0x42; }, {1012}},
        {"UnknownFieldType", [](std::string& b) { b[kDescriptor1 + 11] = 'X'; }, {1012}},
        {"HeaderLengthBeyondTheFile", [](std::string& b) { putWord(b, 8, 0xFFFF); }, {1010}},
        {"HeaderLengthBelowOneDescriptor", [](std::string& b) { putWord(b, 8, 32); }, {1012}},
        {"NoDescriptorAtAll", [](std::string& b) { b[kDescriptor1] = 0x0D; }, {1012}},
        // Without 0x0D the header length still bounds the descriptors: the six fields open.
        {"DescriptorsWithoutTerminator", [](std::string& b) { b[kTerminator] = 'Z'; }, {}},
        // Every width 0: records of the deletion flag alone.
        {"AllWidthsZero",
         [](std::string& b) {
             for (size_t d = 0; d < 6; ++d) b[kDescriptor1 + d * 32 + 16] = b[kDescriptor1 + d * 32 + 17] = 0;
         },
         {}},
        // A text field 65,535 wide: not even one record fits in the file.
        {"AbsurdTextWidth",
         [](std::string& b) { b[kDescriptor1 + 16] = b[kDescriptor1 + 17] = static_cast<char>(0xFF); },
         {}},
        // More decimals than places in a number field.
        {"DecimalsBeyondTheWidth", [](std::string& b) { b[kDescriptor1 + 2 * 32 + 17] = static_cast<char>(200); }, {}},
        {"NumberWidthZero", [](std::string& b) { b[kDescriptor1 + 4 * 32 + 16] = 0; }, {}},
        {"RecordsCutHalfway", [](std::string& b) { b.resize(b.size() - 40); }, {}},
    };
    return all;
}

class DamagedTable : public TableTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedTable, GivesTheEngineErrorOrOpensSafely) {
    std::string bytes = gamesFile();
    GetParam().apply(bytes);
    writeFile(session.directory.path() / "partite.dbf", bytes);

    tables.open(store::kGamesTable);
    EXPECT_EQ(errors.codes(), GetParam().expectedCodes);
    EXPECT_EQ(tables.isOpen(), GetParam().expectedCodes.empty());
    if (!tables.isOpen()) {
        // The work area stays empty: the loops that test end-of-table find nothing.
        EXPECT_TRUE(tables.eof());
        tables.close();
        EXPECT_EQ(readFile(session.directory.path() / "partite.dbf"), bytes);  // a failed open writes nothing
        return;
    }
    errors.failures.clear();
    // Whatever opened can be walked, read, written and closed.
    int visited = 0;
    // Every field by its position: a damaged table may name two fields alike.
    std::vector<table::FieldHandle> fields;
    for (const table::Field& field : tables.fields()) fields.push_back({static_cast<int>(fields.size()), field.name});
    tables.forEach([&] {
        ++visited;
        for (const table::FieldHandle& field : fields) tables.get(field);
    });
    EXPECT_EQ(visited, tables.recordCount());
    tables.goTop();
    for (const table::FieldHandle& field : fields) {
        const table::Value value = tables.get(field);
        tables.put(field, table::isText(value) ? table::Value(std::string("X")) : table::Value(runtime::Number::whole(1)));
    }
    tables.append();
    if (!fields.empty()) tables.put(fields[0], tables.get(fields[0]));
    tables.close();
    for (int code : errors.codes()) EXPECT_TRUE(code == 1020 || code == 1021) << code;  // width, type only
    const std::string after = readFile(session.directory.path() / "partite.dbf");
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(static_cast<unsigned char>(after.back()), 0x1A);
    EXPECT_EQ(after[0], 0x03);
}

INSTANTIATE_TEST_SUITE_P(Faults, DamagedTable, ::testing::ValuesIn(damages()),
                         [](const ::testing::TestParamInfo<Damage>& shown) { return std::string(shown.param.name); });

// The error box as the director sees it, and "Default" goes on without the table.
TEST(DamagedTableBox, CorruptionShowsItsBoxAndDefaultGoesOn) {
    Session session;
    dialogs::DefaultErrorHandler handler(session.context);
    session.context.errorHandler = &handler;
    std::string bytes = gamesFile();
    bytes[0] = 0x42;
    writeFile(session.directory.path() / "partite.dbf", bytes);

    runUntilWaiting([&] { session.context.tables.open(store::kGamesTable); });
    EXPECT_NE(session.backend.dump().find("Error TABLE/1012  Corruption detected: partite.dbf"), std::string::npos)
        << session.backend.dump();
    session.backend.text("d");  // "Default"
    session.context.tables.open(store::kGamesTable);
    EXPECT_FALSE(session.context.tables.isOpen());
    EXPECT_TRUE(session.context.tables.eof());
}

}  // namespace
}  // namespace griv::testing
