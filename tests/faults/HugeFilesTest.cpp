// Files too large to hold in memory: a sparse table of a terabyte, a table, an index
// or an import file larger than the memory the process may use. Each is an error
// of the engine naming the file, through the handler; the program goes on and the
// file stays as it was.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/table/DelimitedFileImport.h"
#include "support/LittleMemory.h"
#include "support/TableFixture.h"

namespace griv::testing {
namespace {

constexpr std::uintmax_t kTerabyte = std::uintmax_t{1} << 40;

// Makes `path` a sparse file of `size` bytes that starts with `head`; false when the
// file system cannot hold a file that large.
bool sparseFile(const std::filesystem::path& path, const std::string& head, std::uintmax_t size) {
    writeFile(path, head);
    std::error_code error;
    std::filesystem::resize_file(path, size, error);
    return !error;
}

// The first `size` bytes of a file.
std::string startOf(const std::filesystem::path& path, std::size_t size) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The header and descriptors of a new register, with a record count in the header
// that matches a terabyte of records.
std::string registerHead(Session& session) {
    ScriptedErrorHandler none(session.context);
    FCREAARCHIVIOGIOCATORI(session.context);
    std::string head = readFile("giocatori.dbf");
    head.pop_back();  // the end mark
    const std::uint32_t count = 0xFFFFFFFF;
    for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    return head;
}

class HugeFiles : public TableTest {};

TEST_F(HugeFiles, ATerabyteTableIsAReadErrorAndStaysUntouched) {
    const std::string head = registerHead(session);
    struct Case {
        const char* label;
        std::string head;
    };
    std::string wideRecords = head;
    wideRecords[32 + 16] = static_cast<char>(0xFF);  // NOMINATIVO as a text of 65,535:
    wideRecords[32 + 17] = static_cast<char>(0xFF);  // 16 million records, each 64 KiB
    const Case cases[] = {{"more records than a count can hold", head}, {"records wider than memory", wideRecords}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (!sparseFile("giocatori.dbf", c.head, kTerabyte)) GTEST_SKIP() << "no sparse file of a terabyte here";
        errors.failures.clear();
        tables.open(store::kPlayersTable);
        ASSERT_EQ(errors.codes(), std::vector<int>{1010});
        EXPECT_EQ(runtime::errorText(errors.failures[0]), "Error TABLE/1010  Read error: giocatori.dbf");
        EXPECT_TRUE(errors.failures[0].canRetry);
        EXPECT_TRUE(errors.failures[0].canDefault);
        EXPECT_FALSE(tables.isOpen());
        EXPECT_TRUE(tables.eof());
        tables.close();
        EXPECT_EQ(std::filesystem::file_size("giocatori.dbf"), kTerabyte);
        EXPECT_EQ(startOf("giocatori.dbf", c.head.size()), c.head);
        std::filesystem::remove("giocatori.dbf");
    }
}

// Where no side file can be made, a creation empties the old table in place only
// once every old byte is held to put back: a table larger than the computer's
// memory, or than this process may take, is a create error and stays untouched.
TEST_F(HugeFiles, ACreationInPlaceOverATableLargerThanMemoryLeavesItUntouched) {
    const std::string head = registerHead(session);
    std::filesystem::create_directory("giocatori.dbf.new");  // no side file can be made
    {
        SCOPED_TRACE("a table of a terabyte");
        if (!sparseFile("giocatori.dbf", head, kTerabyte)) GTEST_SKIP() << "no sparse file of a terabyte here";
        errors.failures.clear();
        FCREAARCHIVIOGIOCATORI(session.context);
        ASSERT_EQ(errors.codes(), std::vector<int>{1004});
        EXPECT_EQ(runtime::errorText(errors.failures[0]), "Error TABLE/1004  Create error: giocatori.dbf");
        EXPECT_EQ(errors.failures[0].osCode, ENOMEM);
        EXPECT_EQ(std::filesystem::file_size("giocatori.dbf"), kTerabyte);
        EXPECT_EQ(startOf("giocatori.dbf", head.size()), head);
    }
    if (addressSanitizerBuild()) return;  // an address limit does not go with the address sanitizer
    {
        SCOPED_TRACE("a table of 256 MiB beyond the memory limit");
        constexpr std::uintmax_t kSize = std::uintmax_t{256} << 20;
        ASSERT_TRUE(sparseFile("giocatori.dbf", head, kSize));
        errors.failures.clear();
        const int code = inChildWithLittleMemory(std::size_t{64} << 20, [this] {
            FCREAARCHIVIOGIOCATORI(session.context);
            return errors.codes() == std::vector<int>{1004} && errors.failures[0].osCode == ENOMEM ? 0 : 1;
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(std::filesystem::file_size("giocatori.dbf"), kSize);
        EXPECT_EQ(startOf("giocatori.dbf", head.size()), head);
    }
}

TEST_F(HugeFiles, ATerabyteImportFileIsAReadError) {
    if (addressSanitizerBuild()) GTEST_SKIP() << "an address limit does not go with the address sanitizer";
    if (!sparseFile("lista.txt", "Rossi\r\n", kTerabyte)) GTEST_SKIP() << "no sparse file of a terabyte here";
    // In a child with little memory, so that no way of reading the file in can take long.
    const int code = inChildWithLittleMemory(std::size_t{256} << 20, [this] {
        const std::optional<std::string> bytes = table::readDelimitedFile(session.context.failures, "lista.txt");
        return !bytes && errors.codes() == std::vector<int>{1010} ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
}

// Files that the computer could hold, but not this process under its memory limit.
TEST_F(HugeFiles, FilesBeyondTheMemoryLimitAreErrorsOfTheirOwn) {
    if (addressSanitizerBuild()) GTEST_SKIP() << "an address limit does not go with the address sanitizer";
    constexpr std::size_t kRoom = std::size_t{64} << 20;
    {
        SCOPED_TRACE("a table of 256 MiB");
        ASSERT_TRUE(sparseFile("giocatori.dbf", registerHead(session), std::uintmax_t{256} << 20));
        const int code = inChildWithLittleMemory(kRoom, [this] {
            tables.open(store::kPlayersTable);
            return errors.codes() == std::vector<int>{1010} && !tables.isOpen() ? 0 : 1;
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(std::filesystem::file_size("giocatori.dbf"), std::uintmax_t{256} << 20);
        std::filesystem::remove("giocatori.dbf");
    }
    {
        SCOPED_TRACE("an import file of 256 MiB");
        ASSERT_TRUE(sparseFile("lista.txt", "Rossi\r\n", std::uintmax_t{256} << 20));
        const int code = inChildWithLittleMemory(kRoom, [this] {
            const std::optional<std::string> bytes = table::readDelimitedFile(session.context.failures, "lista.txt");
            return !bytes && errors.codes() == std::vector<int>{1010} ? 0 : 1;
        });
        EXPECT_EQ(code, 0);
    }
    {
        SCOPED_TRACE("the index of a table of 24 MiB");
        // 1.2 million records: the table fits, its keys and its index file do not.
        const std::string head = registerHead(session);
        ASSERT_TRUE(sparseFile("giocatori.dbf", head, head.size() + std::uintmax_t{21} * 1'200'000));
        const int code = inChildWithLittleMemory(std::size_t{40} << 20, [this] {
            tables.open(store::kPlayersTable);
            if (!tables.isOpen()) return 1;
            tables.buildIndex("temp", "field->nominativo", [this] { return tables.get("nominativo"); });
            if (errors.codes() != std::vector<int>{1006} || errors.failures[0].operand != "temp.ntx") return 2;
            tables.goBottom();  // the view goes on in record order
            if (tables.recordNumber() != 1'200'000) return 3;
            tables.close();
            return 0;
        });
        EXPECT_EQ(code, 0);
    }
}

}  // namespace
}  // namespace griv::testing
