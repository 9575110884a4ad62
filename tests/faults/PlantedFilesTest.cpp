// Files planted where the program writes. The side file "<table>.new" that the
// creation and the pack write before renaming it over the table is always a new
// file of the program's own: a link there (symbolic or hard) to a file outside
// the working directory, or a leftover regular file, changes nothing outside, and
// the table ends as a regular file. The index, the reports and the pairing log are
// not written through a link either. A table that is itself a symbolic link is the
// file it names: creation and pack replace that file, and the link stays.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pairing/PairingLog.h"
#include "platform/runtime/Text.h"
#include "support/TableFixture.h"

namespace griv::testing {
namespace {

bool isRegularFile(const std::filesystem::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

enum class Planted { SymbolicLink, HardLink, LeftoverFile };

struct SideFileCase {
    const char* name;
    Planted planted;
    bool pack;  // the pack of partite; otherwise the creation of giocatori
};

void PrintTo(const SideFileCase& c, std::ostream* out) { *out << c.name; }

// A file in a directory of its own beside the working directory, removed afterwards.
class OutsideFile {
public:
    OutsideFile() {
        std::filesystem::create_directory(directory_);
        writeFile(path, bytes);
    }
    ~OutsideFile() { std::filesystem::remove_all(directory_); }
    OutsideFile(const OutsideFile&) = delete;
    OutsideFile& operator=(const OutsideFile&) = delete;
    bool untouched() const { return readFile(path) == bytes; }

private:
    std::filesystem::path directory_ = std::filesystem::current_path().parent_path() /
                                       (std::filesystem::current_path().filename().string() + "-outside");

public:
    const std::filesystem::path path = directory_ / "outside.dbf";
    const std::string bytes = "not a table of this directory";
};

class PlantedSideFile : public TableTest, public ::testing::WithParamInterface<SideFileCase> {
protected:
    OutsideFile outsideFile;
    const std::filesystem::path& outside = outsideFile.path;
};

TEST_P(PlantedSideFile, LeavesTheOutsideFileAndMakesTheTableARegularFile) {
    const SideFileCase& c = GetParam();
    const std::string table = c.pack ? "partite.dbf" : "giocatori.dbf";
    const std::filesystem::path side = session.directory.path() / (table + ".new");

    if (c.pack) {
        FCREAARCHIVIOPARTITE(session.context);
        tables.open("partite");
        appendGame("Rossi", "Verdi", 1, 0, 1, 0);
        appendGame("Bianchi", "Neri", 0, 1, 1, 0);
        tables.close();
    }
    switch (c.planted) {
        case Planted::SymbolicLink: ASSERT_EQ(::symlink(outside.c_str(), side.c_str()), 0); break;
        case Planted::HardLink: ASSERT_EQ(::link(outside.c_str(), side.c_str()), 0); break;
        case Planted::LeftoverFile: writeFile(side, std::string(300, 'x')); break;
    }

    if (c.pack) {
        tables.open("partite");
        tables.markDeleted();
        tables.pack();
        EXPECT_EQ(tables.recordCount(), 1);
        tables.close();
    } else {
        FCREAARCHIVIOGIOCATORI(session.context);
    }

    EXPECT_TRUE(errors.failures.empty()) << runtime::errorText(errors.failures.front());
    EXPECT_TRUE(outsideFile.untouched());
    EXPECT_TRUE(isRegularFile(session.directory.path() / table));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(side)));
    EXPECT_EQ(readFile(session.directory.path() / table).size(), c.pack ? 226u + 58 + 1 : 67u);
}

INSTANTIATE_TEST_SUITE_P(SpecialFiles, PlantedSideFile,
                         ::testing::Values(SideFileCase{"CreationOverASymbolicLink", Planted::SymbolicLink, false},
                                           SideFileCase{"CreationOverAHardLink", Planted::HardLink, false},
                                           SideFileCase{"CreationOverALeftover", Planted::LeftoverFile, false},
                                           SideFileCase{"PackOverASymbolicLink", Planted::SymbolicLink, true},
                                           SideFileCase{"PackOverAHardLink", Planted::HardLink, true},
                                           SideFileCase{"PackOverALeftover", Planted::LeftoverFile, true}),
                         [](const ::testing::TestParamInfo<SideFileCase>& shown) {
                             return std::string(shown.param.name);
                         });

class PlantedLink : public TableTest {
protected:
    OutsideFile outsideFile;
    void plant(const char* name) const { ASSERT_EQ(::symlink(outsideFile.path.c_str(), name), 0); }
    void onePlayer() {
        FCREAARCHIVIOGIOCATORI(session.context);
        tables.open("giocatori");
        appendPlayer("Rossi");
    }
};

// The index is the engine's own file: a link under its name is the create error, as
// a directory is, and Default goes on in record order.
TEST_F(PlantedLink, UnderTheIndexNameIsACreateErrorAndTheOutsideFileStays) {
    onePlayer();
    plant("temp.ntx");
    tables.buildIndex("temp", "field->nominativo", [this] { return tables.get("nominativo"); });
    tables.close();
    ASSERT_EQ(errors.codes(), (std::vector<int>{1006}));
    EXPECT_EQ(errors.failures[0].osCode, std::optional<int>(ELOOP));
    EXPECT_TRUE(outsideFile.untouched());
}

TEST_F(PlantedLink, UnderAReportNameIsACreateErrorAndTheOutsideFileStays) {
    onePlayer();
    plant("giocatori.txt");
    tables.listToFile({[this] { return tables.get("nominativo"); }}, "giocatori.txt");
    tables.close();
    ASSERT_EQ(errors.codes(), (std::vector<int>{2015}));
    EXPECT_TRUE(outsideFile.untouched());
}

// A hard link under the name of a file the program replaces whole (the index, a
// report) stays what it was: the new file takes the name, and the file outside
// keeps its bytes.
TEST_F(PlantedLink, AHardLinkUnderTheIndexOrAReportNameLeavesTheOutsideFile) {
    for (const char* name : {"temp.ntx", "giocatori.txt"}) {
        SCOPED_TRACE(name);
        onePlayer();
        ASSERT_EQ(::link(outsideFile.path.c_str(), name), 0);
        if (std::string(name) == "temp.ntx") {
            tables.buildIndex("temp", "field->nominativo", [this] { return tables.get("nominativo"); });
        } else {
            EXPECT_TRUE(tables.listToFile({[this] { return tables.get("nominativo"); }}, name));
        }
        tables.close();
        EXPECT_TRUE(errors.failures.empty()) << runtime::errorText(errors.failures.front());
        EXPECT_TRUE(outsideFile.untouched());
        struct stat status {};
        ASSERT_EQ(::lstat(name, &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(status.st_nlink, 1u);
        EXPECT_EQ(readFile(name).size(), std::string(name) == "temp.ntx" ? 2048u : 25u);
    }
}

// The pairing log is appended to, so a link there would be written through: a hard
// link is refused as a symbolic one is, and the search goes on.
TEST_F(PlantedLink, UnderThePairingLogNameNothingIsAppended) {
    for (const bool hard : {true, false}) {
        SCOPED_TRACE(hard ? "hard link" : "symbolic link");
        std::filesystem::remove("log.txt");
        if (hard) {
            ASSERT_EQ(::link(outsideFile.path.c_str(), "log.txt"), 0);
        } else {
            plant("log.txt");
        }
        pairing::PairingLog().endOfSearch();
        EXPECT_TRUE(outsideFile.untouched());
    }
}

// A table kept elsewhere and reached through a symbolic link (the way a director
// may keep the register in another directory).
class LinkedTable : public TableTest {
protected:
    OutsideFile outsideFile;
    const std::filesystem::path target = outsideFile.path.parent_path() / "giocatori.dbf";
    void SetUp() override {
        FCREAARCHIVIOGIOCATORI(session.context);
        tables.open("giocatori");
        for (const char* name : {"Rossi", "Bianchi", "Verdi"}) appendPlayer(name);
        tables.close();
        std::filesystem::rename("giocatori.dbf", target);
        ASSERT_EQ(::symlink(target.c_str(), "giocatori.dbf"), 0);
    }
    void expectLinkAndNoSideFiles() const {
        EXPECT_TRUE(std::filesystem::is_symlink("giocatori.dbf"));
        EXPECT_EQ(std::filesystem::read_symlink("giocatori.dbf"), target);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("giocatori.dbf.new")));
        EXPECT_FALSE(std::filesystem::exists(target.string() + ".new"));
        EXPECT_TRUE(outsideFile.untouched());
    }
};

TEST_F(LinkedTable, ThePackPacksTheFileTheLinkNamesAndTheLinkStays) {
    tables.open("giocatori");
    tables.markDeleted();  // Rossi
    tables.pack();
    EXPECT_EQ(tables.recordCount(), 2);
    tables.close();
    EXPECT_TRUE(errors.failures.empty());
    expectLinkAndNoSideFiles();
    const std::string packed = readFile(target);
    ASSERT_EQ(packed.size(), 66u + 2 * 21 + 1);
    EXPECT_EQ(packed.substr(66, 21), " " + runtime::padded("Bianchi", 20));
}

TEST_F(LinkedTable, TheCreationEmptiesTheFileTheLinkNamesAndTheLinkStays) {
    FCREAARCHIVIOGIOCATORI(session.context);
    EXPECT_TRUE(errors.failures.empty());
    expectLinkAndNoSideFiles();
    EXPECT_EQ(readFile(target).size(), 67u);
}

}  // namespace
}  // namespace griv::testing
