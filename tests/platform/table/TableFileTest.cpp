// The bytes of table files: creation, appends, header writes, field texts.

#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "support/TableFixture.h"

namespace griv::testing {
namespace {

using runtime::Number;

// Each int becomes one char, so a value such as 226 or 0x1A yields the single raw byte the file
// holds.
std::string bytes(std::initializer_list<int> values) {
    std::string result;
    for (int v : values) result.push_back(static_cast<char>(v));
    return result;
}

std::string zeros(size_t n) { return std::string(n, '\0'); }

// The descriptor bytes of one field as the file must hold them.
std::string descriptor(const std::string& name, char type, int width, int decimalsOrHigh) {
    // One descriptor is 11 + 1 + 4 + 1 + 1 + 14 = 32 bytes: the name NUL-padded to 11, the type, 4
    // zeros, the width, the decimals and 14 zeros. The name must be at most 11 characters, since
    // the subtraction is unsigned.
    std::string d = name + zeros(11 - name.size());
    d.push_back(type);
    d += zeros(4);
    d.push_back(static_cast<char>(width));
    d.push_back(static_cast<char>(decimalsOrHigh));
    d += zeros(14);
    return d;
}

TEST_F(TableTest, NewPlayersTableIsItsHeaderAndEndMark) {
    FCREAARCHIVIOGIOCATORI(session.context);
    // The first 12 bytes are version 0x03, three date bytes, a record count of 0 in four bytes,
    // then a header length of 66 and a record length of 21, each in two bytes with the low byte
    // first. 66 is 32 fixed bytes + one 32-byte descriptor + 0x0D + 0x00, and 21 is the delete
    // flag + a 20-wide name. The closing 0x1A is the end mark, so an empty table is 67 bytes.
    const std::string expected = bytes({0x03, 126, 12, 15, 0, 0, 0, 0, 66, 0, 21, 0}) + zeros(20) +
                                 descriptor("NOMINATIVO", 'C', 20, 0) + bytes({0x0D, 0x00, 0x1A});
    EXPECT_EQ(readFile("giocatori.dbf"), expected);
    EXPECT_TRUE(errors.failures.empty());
}

TEST_F(TableTest, NewGamesTableHoldsSixDescriptorsInOrder) {
    FCREAARCHIVIOPARTITE(session.context);
    // Six descriptors make the header 32 + 6 × 32 + 2 = 226 bytes, and the record is 1 + 20 + 20 +
    // 4 + 4 + 3 + 6 = 58 bytes. The byte after each width holds the decimals, for example 2 for
    // TOTPUNTI.
    const std::string expected = bytes({0x03, 126, 12, 15, 0, 0, 0, 0, 226, 0, 58, 0}) + zeros(20) +
                                 descriptor("GIOCAT1", 'C', 20, 0) + descriptor("GIOCAT2", 'C', 20, 0) +
                                 descriptor("RISULT1", 'N', 4, 1) + descriptor("RISULT2", 'N', 4, 1) +
                                 descriptor("TURNO", 'N', 3, 0) + descriptor("TOTPUNTI", 'N', 6, 2) +
                                 bytes({0x0D, 0x00, 0x1A});
    EXPECT_EQ(readFile("partite.dbf"), expected);
}

TEST_F(TableTest, CreationReplacesAnOldFileWhole) {
    writeFile("giocatori.dbf", std::string(500, 'x'));
    FCREAARCHIVIOGIOCATORI(session.context);
    // 66 header bytes plus the end mark, so none of the 500 old bytes remain past the new end.
    EXPECT_EQ(readFile("giocatori.dbf").size(), 67u);
}

TEST_F(TableTest, FieldNamesAreTrimmedUpperCasedAndCut) {
    // Three fields give 32 + 3 × 32 + 2 header bytes plus the end mark, 131 in all.
    tables.create("classifica", {{"giocat", 'C', 20, 0}, {"totpunti", 'N', 10, 2}, {"buchholz ", 'N', 10, 2}});
    // Leading blanks, tabs and line ends are dropped and the name is cut to 10 characters, so a
    // NUL precedes the type. The lower-case type 'c' is stored as 'C'.
    tables.create("odd", {{" \t\r\nnominativoXYZ", 'c', 3, 0}});
    const std::string standings = readFile("classifica.dbf");
    ASSERT_EQ(standings.size(), 131u);
    // Offset 32 + 64 is the third descriptor: the trailing blank is trimmed and the name is
    // upper-cased, then NUL-padded to 11 bytes.
    EXPECT_EQ(standings.substr(32 + 64, 11), "BUCHHOLZ" + zeros(3));
    EXPECT_EQ(readFile("odd.dbf").substr(32, 12), "NOMINATIVO" + zeros(1) + "C");

    tables.open("classifica");
    tables.append();
    // Lookup ignores case, so the mixed-case name reaches BUCHHOLZ, and the value takes that
    // field's width 10 and 2 decimals.
    tables.put("Buchholz", Number::whole(2.5));
    EXPECT_TRUE(isNumber(tables.get("BUCHHOLZ"), 2.5, 10, 2));
    EXPECT_EQ(tables.fieldIndex("buchHOLZ"), 2);
    // Lookup does not trim, so a trailing blank finds no field. Indexes count from 0, so the third
    // field is 2.
    EXPECT_EQ(tables.fieldIndex("buchholz "), -1);
}

TEST_F(TableTest, CreationLeavesTheCurrentAreaAsItWas) {
    FCREAARCHIVIOGIOCATORI(session.context);
    tables.open("giocatori");
    appendPlayer("Anna");
    FCREAARCHIVIOPARTITE(session.context);
    EXPECT_TRUE(tables.isOpen());
    EXPECT_EQ(tables.currentArea(), 1);
    // Creating the games table left area 1 open on its record, and the text comes back padded to
    // the width of 20.
    EXPECT_EQ(tables.text("nominativo"), "Anna                ");
}

TEST_F(TableTest, CreationRefusesUnknownTypesAndWideNumbers) {
    // 'D' is refused as a type, and 256 cannot fit the one width byte of a descriptor. Each
    // refusal reports 1004 and leaves no file.
    tables.create("bad", {{"a", 'D', 8, 0}});
    tables.create("wide", {{"n", 'N', 256, 0}});
    EXPECT_EQ(errors.codes(), (std::vector<int>{1004, 1004}));
    EXPECT_FALSE(std::filesystem::exists("bad.dbf"));
    EXPECT_FALSE(std::filesystem::exists("wide.dbf"));
}

TEST_F(TableTest, EmptyTableOpensOnThePhantomRecord) {
    FCREAARCHIVIOPARTITE(session.context);
    tables.open("partite");
    // With no records, the table opens on the phantom record numbered count + 1 = 1, where eof and
    // bof both hold.
    EXPECT_TRUE(tables.eof());
    EXPECT_TRUE(tables.bof());
    EXPECT_EQ(tables.recordNumber(), 1);
    EXPECT_EQ(tables.recordCount(), 0);
    tables.goBottom();
    EXPECT_TRUE(tables.eof());
    // The phantom reads as zero with the field's width and decimals, and as blanks of full width
    // for text.
    EXPECT_TRUE(isNumber(tables.get("turno"), 0, 3, 0));
    EXPECT_EQ(tables.text("giocat1"), std::string(20, ' '));
    tables.put("turno", Number::whole(4));  // stores nothing, reports nothing
    // Marking the phantom is ignored too, so the close leaves the 226-byte header plus the end
    // mark.
    tables.markDeleted();
    tables.close();
    EXPECT_TRUE(errors.failures.empty());
    EXPECT_EQ(readFile("partite.dbf").size(), 227u);
}

TEST_F(TableTest, OneAppendedPlayerMakesAnEightyEightByteFile) {
    FCREAARCHIVIOGIOCATORI(session.context);
    session.clock.setToday({2027, 3, 4});
    tables.open("giocatori");
    appendPlayer("Abcdefghijk");
    EXPECT_EQ(tables.recordNumber(), 1);
    EXPECT_EQ(tables.recordCount(), 1);
    tables.close();
    const std::string file = readFile("giocatori.dbf");
    // 66 header bytes + one 21-byte record + the end mark = 88.
    ASSERT_EQ(file.size(), 88u);
    // Byte 4 now counts 1 record and the date bytes follow the clock set above, while both lengths
    // stay the same.
    EXPECT_EQ(file.substr(0, 12), bytes({0x03, 127, 3, 4, 1, 0, 0, 0, 66, 0, 21, 0}));
    // A blank delete flag, the 11-letter name padded with 9 blanks to 20, then the end mark.
    EXPECT_EQ(file.substr(66), " Abcdefghijk" + std::string(9, ' ') + "\x1a");
}

TEST_F(TableTest, TextIsCutToTheWidthAndReadWithItsBlanks) {
    FCREAARCHIVIOGIOCATORI(session.context);
    tables.open("giocatori");
    appendPlayer("Abcdefghijklmnopqrstuvwxy");
    // A 25-letter name keeps its first 20 letters, with no error.
    EXPECT_EQ(tables.text("nominativo"), "Abcdefghijklmnopqrst");
    appendPlayer("\x82t\xe9");  // bytes stay as they are
    EXPECT_EQ(tables.text("NOMINATIVO"), "\x82t\xe9" + std::string(17, ' '));
}

// One put and the text that must then start the field's bytes in the record.
struct NumberCase {
    const char* field;
    double value;
    const char* stored;
};

TEST_F(TableTest, NumbersAreStoredAsTheirTextInTheField) {
    // Numbers are right-aligned and rounded half away from zero to the field's decimals: 0.25
    // gives 0.3, -0.25 gives -0.3, 2.5 with no decimals gives 3, and 2.675 gives 2.68 although its
    // binary value lies just below.
    const NumberCase cases[] = {
        {"risult1", 1, " 1.0"},     {"risult1", 0.5, " 0.5"},      {"risult1", 0, " 0.0"},
        {"risult1", -1, "-1.0"},    {"risult1", 0.25, " 0.3"},     {"risult1", -0.25, "-0.3"},
        {"turno", 1, "  1"},        {"turno", 12, " 12"},          {"turno", 2.5, "  3"},
        {"totpunti", 1.5, "  1.50"}, {"totpunti", 2.675, "  2.68"}, {"totpunti", 999.99, "999.99"},
    };
    FCREAARCHIVIOPARTITE(session.context);
    tables.open("partite");
    tables.append();
    // From the record start: 1 flag + 20 + 20 = 41, 41 + 4 = 45, 45 + 4 = 49, 49 + 3 = 52, 52 + 6
    // = 58.
    const size_t offsets[] = {41, 45, 49, 52};  // risult1, risult2, turno, totpunti within the record
    for (const NumberCase& c : cases) {
        tables.put(c.field, Number::whole(c.value));
        tables.goTo(1);  // written through
        // Record 1 follows the 226-byte header and spans the 58-byte record length.
        const std::string record = readFile("partite.dbf").substr(226, 58);
        const std::string name = c.field;
        const size_t at = name == "risult1" ? offsets[0] : name == "turno" ? offsets[2] : offsets[3];
        EXPECT_EQ(record.substr(at, std::strlen(c.stored)), c.stored) << c.field << " " << c.value;
        const Number read = tables.number(c.field);
        // The value read back is the put value rounded to the field's decimals, e.g. 2.675 reads
        // 2.68.
        EXPECT_DOUBLE_EQ(read.value, runtime::roundHalfAway(c.value, read.decimals)) << c.field;
    }
    EXPECT_TRUE(errors.failures.empty());
}

TEST_F(TableTest, AnAppendedRecordIsBlankAndReadsZero) {
    FCREAARCHIVIOPARTITE(session.context);
    tables.open("partite");
    tables.append();
    EXPECT_TRUE(isNumber(tables.get("risult1"), 0, 4, 1));
    EXPECT_TRUE(isNumber(tables.get("totpunti"), 0, 6, 2));
    tables.close();
    const std::string file = readFile("partite.dbf");
    // 58 blanks, the delete flag included, then the end mark.
    EXPECT_EQ(file.substr(226), std::string(58, ' ') + "\x1a");
}

TEST_F(TableTest, ANumberThatDoesNotFitLeavesAsterisksAndADataWidthError) {
    FCREAARCHIVIOPARTITE(session.context);
    tables.open("partite");
    tables.append();
    // 1000 needs 4 places but TURNO has 3, and 1000.5 becomes 1000.50, 7 places against TOTPUNTI's
    // 6.
    tables.put("turno", Number::whole(1000));
    tables.put("totpunti", Number::whole(1000.5));
    ASSERT_EQ(errors.codes(), (std::vector<int>{1021, 1021}));
    EXPECT_EQ(errors.failures[0].description, "Data width error");
    EXPECT_EQ(errors.failures[0].operand, "TURNO");
    EXPECT_EQ(errors.failures[1].operand, "TOTPUNTI");
    EXPECT_FALSE(errors.failures[0].canRetry);
    EXPECT_TRUE(errors.failures[0].canDefault);
    EXPECT_EQ(tables.number("turno").value, 0);  // asterisks read 0
    tables.close();
    const std::string record = readFile("partite.dbf").substr(226, 58);
    // From offset 49 the record holds TURNO's 3 and TOTPUNTI's 6 places, all asterisks.
    EXPECT_EQ(record.substr(49), "*********");
}

TEST_F(TableTest, TheCountComesFromTheFileSize) {
    FCREAARCHIVIOGIOCATORI(session.context);
    tables.open("giocatori");
    for (const char* name : {"A", "B", "C"}) appendPlayer(name);
    tables.close();
    std::string file = readFile("giocatori.dbf");
    file[4] = 5;            // the header says 5
    file += "zz";           // stray bytes after the end mark, shorter than a record
    writeFile("giocatori.dbf", file);
    tables.open("giocatori");
    // The file is 66 + 3 × 21 + 1 + 2 = 132 bytes, and (132 - 66) / 21 is 3 whole records, so
    // neither the header's 5 nor the stray bytes count.
    EXPECT_EQ(tables.recordCount(), 3);
    tables.goBottom();
    EXPECT_EQ(tables.text("nominativo").substr(0, 1), "C");
}

TEST_F(TableTest, AChangedRecordReachesTheFileWhenAnotherBecomesCurrent) {
    FCREAARCHIVIOGIOCATORI(session.context);
    tables.open("giocatori");
    appendPlayer("A");
    appendPlayer("B");
    tables.close();
    std::string file = readFile("giocatori.dbf");
    file[1] = 90;  // an old header date, which field writes must not touch
    writeFile("giocatori.dbf", file);

    tables.open("giocatori");
    tables.put("nominativo", std::string("Changed"));
    EXPECT_EQ(readFile("giocatori.dbf"), file);  // still pending
    // Moving to record 2 writes record 1, its blank flag and the new name padded to 20.
    tables.skip();
    EXPECT_EQ(recordBytes(readFile("giocatori.dbf"), 66, 21, 1), " Changed             ");
    // The mark on record 2 reaches the file by the close.
    tables.markDeleted();
    tables.close();
    const std::string after = readFile("giocatori.dbf");
    EXPECT_EQ(recordBytes(after, 66, 21, 2)[0], '*');
    // Neither the field write nor the mark rewrites the header, so the old date byte survives and
    // the size stays.
    EXPECT_EQ(after.substr(0, 32), file.substr(0, 32));
    EXPECT_EQ(after.size(), file.size());
}

TEST_F(TableTest, AForeignHeaderKeepsItsReservedBytes) {
    FCREAARCHIVIOGIOCATORI(session.context);
    std::string file = readFile("giocatori.dbf");
    // Bytes 12 to 31 get distinct values, and byte 28 is then set to 0xFF, so that any change by
    // the append's header rewrite shows.
    for (size_t i = 12; i < 32; ++i) file[i] = static_cast<char>(0x40 + i);
    file[28] = static_cast<char>(0xFF);
    writeFile("giocatori.dbf", file);
    tables.open("giocatori");
    appendPlayer("A");
    tables.close();
    const std::string after = readFile("giocatori.dbf");
    for (size_t i = 12; i < 32; ++i) {
        // Every one of these bytes survives the append except byte 28, which afterwards reads
        // 0x01.
        EXPECT_EQ(static_cast<unsigned char>(after[i]), i == 28 ? 0x01 : 0x40 + i) << i;
    }
}

TEST_F(TableTest, MissingTableGivesOpenErrorAndRetryFindsItLater) {
    errors.answer(runtime::Recovery::Retry);
    // The retry finds the file that was put in place meanwhile.
    struct CreatingHandler final : runtime::ErrorHandler {
        Context* context = nullptr;
        std::vector<runtime::Failure> seen;
        runtime::Recovery handle(const runtime::Failure& f) override {
            seen.push_back(f);
            // Creating the table here puts the file in place, so the retried open succeeds and
            // this handler runs only once.
            FCREAARCHIVIOGIOCATORI(*context);
            return runtime::Recovery::Retry;
        }
    } creating;
    creating.context = &session.context;
    session.context.errorHandler = &creating;
    tables.open("giocatori");
    // The handler is a local object, so the context points back at the fixture's handler before it
    // goes out of scope.
    session.context.errorHandler = &errors;
    ASSERT_EQ(creating.seen.size(), 1u);
    const runtime::Failure& f = creating.seen[0];
    EXPECT_EQ(runtime::errorText(f), "Error TABLE/1001  Open error: giocatori.dbf");
    // 2 is the POSIX code for a missing file.
    EXPECT_EQ(f.osCode, 2);
    EXPECT_TRUE(f.canRetry);
    EXPECT_TRUE(f.canDefault);
    EXPECT_TRUE(tables.isOpen());
}

TEST_F(TableTest, DefaultAfterAnOpenErrorLeavesTheAreaEmpty) {
    tables.open("giocatori");
    ASSERT_EQ(errors.codes(), (std::vector<int>{1001}));
    EXPECT_FALSE(tables.isOpen());
    EXPECT_TRUE(tables.eof());
    tables.close();
    // Closing an area that is already closed reports nothing.
    tables.close();
    EXPECT_EQ(errors.failures.size(), 1u);
    tables.get("nominativo");
    tables.put("Nominativo", std::string("x"));
    // Through a handle, looked up by name or given a position, the field is named too.
    tables.get(tables.field("nominativo"));
    tables.put(table::FieldHandle{0, "Nominativo"}, std::string("x"));
    // Each of the four field accesses on the closed area reports 1003 and names the field in upper
    // case.
    ASSERT_EQ(errors.codes(), (std::vector<int>{1001, 1003, 1003, 1003, 1003}));
    for (size_t i = 1; i < errors.failures.size(); ++i) {
        EXPECT_EQ(runtime::errorText(errors.failures[i]), "Error TABLE/1003  Variable does not exist: NOMINATIVO");
    }
    tables.append();
    EXPECT_EQ(errors.codes().back(), 2001);
}

TEST_F(TableTest, DamagedFilesGiveReadErrorOrCorruption) {
    struct Damage {
        std::string bytes;
        int code;
    };
    FCREAARCHIVIOGIOCATORI(session.context);
    const std::string good = readFile("giocatori.dbf");
    std::string badVersion = good;
    badVersion[0] = 0x07;
    std::string badType = good;
    badType[32 + 11] = 'M';
    std::string longHeader = good;
    // Byte 8 is the low byte of the header length, and 0xF0 = 240 is longer than the whole 67-byte
    // file.
    longHeader[8] = static_cast<char>(0xF0);
    // Files shorter than the 32-byte header, or whose header length runs past the end, give 1010.
    // A bad version byte or field type gives 1012.
    const Damage cases[] = {
        {"", 1010}, {good.substr(0, 31), 1010}, {badVersion, 1012}, {badType, 1012}, {longHeader, 1010},
    };
    for (const Damage& c : cases) {
        writeFile("giocatori.dbf", c.bytes);
        // Cleared so that each case sees only its own failure.
        errors.failures.clear();
        tables.open("giocatori");
        EXPECT_EQ(errors.codes(), (std::vector<int>{c.code})) << c.bytes.size();
        EXPECT_FALSE(tables.isOpen());
        // A failed open leaves the file's bytes as they were.
        EXPECT_EQ(readFile("giocatori.dbf"), c.bytes);
    }
}

TEST_F(TableTest, AnOpenTableIsHeldExclusively) {
    FCREAARCHIVIOGIOCATORI(session.context);
    tables.open("giocatori");
    Session other;
    // Both sessions must name the same giocatori.dbf, so the working directory is set to the first
    // session's directory.
    std::filesystem::current_path(session.directory.path());
    ScriptedErrorHandler otherErrors(other.context);
    other.context.tables.open("giocatori");
    ASSERT_EQ(otherErrors.codes(), (std::vector<int>{1001}));
    EXPECT_EQ(otherErrors.failures[0].osCode, 32);  // the sharing violation
    EXPECT_FALSE(other.context.tables.isOpen());
    other.context.tables.create("giocatori", store::playersFields());  // a held file cannot be replaced
    EXPECT_EQ(otherErrors.codes().back(), 1004);

    tables.close();
    // After the first session closes, the second open succeeds.
    other.context.tables.open("giocatori");
    EXPECT_TRUE(other.context.tables.isOpen());
    other.context.tables.close();
    std::filesystem::current_path(session.directory.path());
}

TEST_F(TableTest, ReadOnlyFileCannotBeCreatedOrOpened) {
    // The superuser can write a read-only file, so the checks below would not hold.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    FCREAARCHIVIOGIOCATORI(session.context);
    const std::string before = readFile("giocatori.dbf");
    std::filesystem::permissions("giocatori.dbf", std::filesystem::perms::owner_read);
    tables.create("giocatori", store::playersFields());
    tables.open("giocatori");
    EXPECT_EQ(errors.codes(), (std::vector<int>{1004, 1001}));
    // 13 is the POSIX code for denied access, reported by the failed create.
    EXPECT_EQ(errors.failures[0].osCode, 13);
    EXPECT_EQ(readFile("giocatori.dbf"), before);
}

TEST_F(TableTest, ClosingTwiceDoesNothingTheSecondTime) {
    FCREAARCHIVIOGIOCATORI(session.context);
    tables.open("giocatori");
    appendPlayer("A");
    tables.close();
    const std::string file = readFile("giocatori.dbf");
    // A new date, so that any header rewrite by the second close would show.
    session.clock.setToday({2030, 1, 1});
    tables.close();
    EXPECT_EQ(readFile("giocatori.dbf"), file);
    EXPECT_TRUE(errors.failures.empty());
}

}  // namespace
}  // namespace griv::testing
