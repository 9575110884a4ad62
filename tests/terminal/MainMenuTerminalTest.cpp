// The main menu through a real terminal: real key sequences move the highlight, read
// back by its colour.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "e2e/TournamentDriver.h"
#include "support/Session.h"
#include "support/TmuxSession.h"

namespace griv::testing {
namespace {

const ShownColour kHighlight{0, 7};  // enhanced: black on light grey
const ShownColour kStandard{7, 0};   // standard: light grey on black
constexpr int kWindowLeft = 10;
constexpr int kFirstRow = 6, kLastRow = 20;

class MainMenuInTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string reason = TmuxSession::unavailableReason();
        if (!reason.empty()) GTEST_SKIP() << reason;
    }
    // Starts the program and waits for the main menu.
    void start() {
        session.emplace(directory.path());
        TournamentDriver menu(*session);
        ASSERT_TRUE(menu.waitForMenu()) << menu.failure();
    }
    TemporaryDirectory directory;
    std::optional<TmuxSession> session;
};

TEST_F(MainMenuInTerminal, KeysMoveTheHighlightAndAltCEndsWithExitCode0) {
    ASSERT_NO_FATAL_FAILURE(start());
    TmuxSession& s = *session;
    EXPECT_TRUE(s.waitForRow(kFirstRow, kWindowLeft, "Creazione nuovi Archivi (distruttivo)"));
    EXPECT_TRUE(s.waitForColour(kFirstRow, kWindowLeft, kHighlight));
    EXPECT_EQ(s.colourAt(kFirstRow + 1, kWindowLeft), kStandard);

    s.sendKeys({"Down"});  // entry 2, the blank one
    EXPECT_TRUE(s.waitForColour(kFirstRow + 1, kWindowLeft, kHighlight)) << s.dump();
    EXPECT_EQ(s.colourAt(kFirstRow, kWindowLeft), kStandard);

    s.sendKeys({"End"});  // entry 19 on the last row, window 5-19
    EXPECT_TRUE(s.waitForRow(kLastRow, kWindowLeft, "Uscita dal programma")) << s.dump();
    EXPECT_TRUE(s.waitForColour(kLastRow, kWindowLeft, kHighlight));
    EXPECT_TRUE(s.waitForRow(kFirstRow, kWindowLeft, "Scheda Giocatore"));

    s.sendKeys({"PPage"});  // window 1-15, entry 15 (blank) highlighted on the last row
    EXPECT_TRUE(s.waitForRow(kFirstRow, kWindowLeft, "Creazione nuovi Archivi")) << s.dump();
    EXPECT_TRUE(s.waitForColour(kLastRow, kWindowLeft, kHighlight));
    EXPECT_EQ(s.colourAt(kFirstRow, kWindowLeft), kStandard);

    s.sendText("t");  // entry 17 on the last row, window 3-17
    EXPECT_TRUE(s.waitForRow(kLastRow, kWindowLeft, "Tessilvarno")) << s.dump();
    EXPECT_TRUE(s.waitForColour(kLastRow, kWindowLeft, kHighlight));
    EXPECT_TRUE(s.waitForRow(kFirstRow, kWindowLeft, "Archivio Giocatori"));

    s.sendKeys({"M-c"});
    EXPECT_EQ(s.waitForExit(), std::optional<int>(0));
    EXPECT_EQ(s.errorOutput().rfind("\nCancelled at: ", 0), 0u) << s.errorOutput();
    EXPECT_TRUE(s.waitForText("Tessilvarno")) << "the screen is not cleared:\n" << s.dump();
}

// Row 3 names what the program was built with: the compiler, then the terminal
// library and its version, which main takes from the terminal layer.
TEST_F(MainMenuInTerminal, Row3NamesTheCompilerAndTheTerminalLibrary) {
    ASSERT_NO_FATAL_FAILURE(start());
    const std::string row = session->screen().at(3);
    EXPECT_TRUE(std::regex_search(row, std::regex(R"(Software creato con \S+ C\+\+ [0-9][0-9.]*, ncursesw [0-9]+\.[0-9]+ )")))
        << row;
}

TEST_F(MainMenuInTerminal, LastEntryClearsTheScreenAndEndsWithExitCode0) {
    ASSERT_NO_FATAL_FAILURE(start());
    TmuxSession& s = *session;
    s.sendText("u");
    EXPECT_TRUE(s.waitForRow(kLastRow, kWindowLeft, "Uscita dal programma")) << s.dump();
    EXPECT_TRUE(s.waitForColour(kLastRow, kWindowLeft, kHighlight));
    s.sendKeys({"Enter"});
    EXPECT_EQ(s.waitForExit(), std::optional<int>(0));
    EXPECT_EQ(s.errorOutput(), "");
    for (const std::string& line : s.screen()) EXPECT_EQ(line.find_first_not_of(' '), std::string::npos) << line;
}

}  // namespace
}  // namespace griv::testing
