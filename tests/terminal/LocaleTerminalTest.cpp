// Typing under a locale that is not UTF-8 (C and POSIX, as many servers and
// containers start): the terminal still sends UTF-8, and the accented letters are
// letters, stored in code page 437; a byte from 0x80 up that begins no UTF-8
// character is still Alt (8-bit meta), so 0xE3 alone is the cancel key.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "e2e/TournamentDriver.h"
#include "platform/runtime/Text.h"
#include "store/TableCreators.h"
#include "support/Session.h"
#include "support/TmuxSession.h"

namespace griv::testing {
namespace {

constexpr size_t kHeaderLength = 66;  // giocatori.dbf: the header and its one field
constexpr size_t kRecordLength = 21;  // the deletion flag and nominativo

// The name of record `number` (from 1) of giocatori.dbf as stored, trailing blanks cut.
std::string storedName(const std::string& table, size_t number) {
    const size_t at = kHeaderLength + (number - 1) * kRecordLength + 1;
    if (table.size() < at + kRecordLength - 1) return "(no record " + std::to_string(number) + ")";
    std::string name = table.substr(at, kRecordLength - 1);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

class NotUtf8Locale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const std::string reason = TmuxSession::unavailableReason();
        if (!reason.empty()) GTEST_SKIP() << reason;
    }
    std::string environment() const { return std::string("TERM=tmux-256color LC_ALL=") + GetParam(); }
    Session prepared;
};

TEST_P(NotUtf8Locale, AccentedLettersTypedIntoTheRegisterAreStoredInCodePage437) {
    FCREAARCHIVIOGIOCATORI(prepared.context);
    TmuxSession s(prepared.directory.path(), 80, 25, environment());
    TournamentDriver menu(s);
    ASSERT_TRUE(menu.registerPlayers({"Niccolò Forlì", "Mosè Perché", "François Bàrtù"}))
        << menu.failure() << "\n" << s.dump() << s.errorOutput();
    EXPECT_TRUE(menu.quit()) << menu.failure();
    const std::string table = readFile(prepared.directory.path() / "giocatori.dbf");
    EXPECT_EQ(storedName(table, 1), "Niccol\x95 Forl\x8D");
    EXPECT_EQ(storedName(table, 2), "Mos\x8A Perch\x82");
    EXPECT_EQ(storedName(table, 3), "Fran\x87ois B\x85rt\x97");
}

TEST_P(NotUtf8Locale, AnAccentedImportFileNameIsTypedAsItsLetters) {
    // The file name in the file system's encoding, UTF-8, whatever the locale.
    writeFile(prepared.directory.path() / "per\u00f9.txt", "Niccol\x95 Forl\x8D\r\nMos\x8A\r\n\x1A");
    TmuxSession s(prepared.directory.path(), 80, 25, environment());
    TournamentDriver menu(s);
    ASSERT_TRUE(menu.chooseEntry(6)) << menu.failure();  // "Importa Giocatori da TXT"
    ASSERT_TRUE(s.waitForText("Nome file TXT da dove importare")) << s.dump();
    s.sendText("perù");
    s.sendKeys({"Enter"});
    ASSERT_TRUE(s.waitForText("Sei sicuro?")) << s.dump() << s.errorOutput();
    s.sendText("s");
    EXPECT_TRUE(menu.quit()) << menu.failure();
    const std::string table = readFile(prepared.directory.path() / "giocatori.dbf");
    EXPECT_EQ(storedName(table, 1), "Niccol\x95 Forl\x8D");
    EXPECT_EQ(storedName(table, 2), "Mos\x8A");

    // A name that does not exist is shown with its letters.
    TmuxSession again(prepared.directory.path(), 80, 25, environment());
    TournamentDriver menuAgain(again);
    ASSERT_TRUE(menuAgain.chooseEntry(6)) << menuAgain.failure();
    ASSERT_TRUE(again.waitForText("Nome file TXT da dove importare")) << again.dump();
    again.sendText("città");
    again.sendKeys({"Enter"});
    EXPECT_TRUE(again.waitForText("Il file città.txt non esiste.")) << again.dump() << again.errorOutput();
    again.sendKeys({"Enter"});
    EXPECT_TRUE(menuAgain.quit()) << menuAgain.failure();
}

TEST_P(NotUtf8Locale, AByteThatBeginsNoCharacterIsStillAltSo0xE3AloneCancels) {
    TmuxSession s(prepared.directory.path(), 80, 25, environment());
    TournamentDriver menu(s);
    ASSERT_TRUE(menu.chooseEntry(6)) << menu.failure();  // "Importa Giocatori da TXT"
    ASSERT_TRUE(s.waitForText("Nome file TXT da dove importare")) << s.dump();
    s.sendBytes("\xe3");  // 8-bit meta: Alt with 0x63, "c"
    EXPECT_EQ(s.waitForExit(), std::optional<int>(0)) << s.dump();
    EXPECT_EQ(s.errorOutput().rfind("\nCancelled at: ", 0), 0u) << s.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(Locales, NotUtf8Locale, ::testing::Values("C", "POSIX"),
                         [](const ::testing::TestParamInfo<const char*>& locale) { return std::string(locale.param); });

}  // namespace
}  // namespace griv::testing
