/*
 * Tests the handler that context.fail calls on a failure: the box it draws, how keys and mouse
 * clicks choose Quit, Retry or Default, and what each choice does. Retry and Default return to the
 * failing step as its Recovery value, while Quit throws ProgramQuit with a report of the failure
 * followed by the GRIV_FRAME call chain, innermost first. The fixture installs its handler in the
 * context before any test runs.
 */
#include "platform/dialogs/DefaultErrorHandler.h"

#include <gtest/gtest.h>

#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Subsystems.h"
#include "support/Session.h"
#include "support/Waiting.h"

namespace griv::dialogs {
namespace {

using runtime::Failure;
using runtime::Recovery;
using testing::runUntilWaiting;

// A table failure that allows both Retry and Default, so the box shows all three buttons.
Failure openFailure() {
    Failure failure;
    failure.subsystem = runtime::subsystem::Table;
    failure.code = 1001;
    failure.description = "Open error";
    failure.operand = "giocatori.dbf";
    failure.osCode = 2;
    failure.canRetry = true;
    failure.canDefault = true;
    return failure;
}

struct DefaultErrorHandlerTest : ::testing::Test {
    testing::Session session;
    Context& context = session.context;
    console::VirtualBackend& backend = session.backend;
    DefaultErrorHandler handler{context};

    // Routes context.fail to the handler under test.
    DefaultErrorHandlerTest() { context.errorHandler = &handler; }

    void openStep(int& line) {
        GRIV_FRAME(context, "open");
        // Records the line of GRIV_AT, the number the report shows for this frame.
        GRIV_AT(context); line = __LINE__;
        context.fail(openFailure());
    }

    // A step that fails every time: it repeats on Retry (at most `tries` times) and
    // gives up on Default. Returns how often it was tried.
    int failingStep(const Failure& failure, int tries, Recovery& last) {
        int attempts = 0;
        do {
            ++attempts;
            // The handler's choice is what fail returns; anything but Retry, or reaching tries,
            // ends the loop.
            last = context.fail(failure);
        } while (last == Recovery::Retry && attempts < tries);
        return attempts;
    }
};

TEST_F(DefaultErrorHandlerTest, ErrorBoxShowsTextDosLineAndButtons) {
    // Runs until the handler waits for a key, leaving the drawn box in backend.shown.
    runUntilWaiting([&] { context.fail(openFailure()); });
    const screen::Screen& shown = backend.shown;
    // Two lines, W = 43 ("Error TABLE/1001  Open error: giocatori.dbf"): rows 9 to 14, columns 16 to 62.
    EXPECT_EQ(testing::utf8Row(backend.shown, 9, 16, 16), "┌");
    EXPECT_EQ(testing::utf8Row(backend.shown, 14, 62, 62), "┘");
    EXPECT_EQ(shown.rowText(10, 18, 60), "Error TABLE/1001  Open error: giocatori.dbf");
    EXPECT_EQ(shown.rowText(11, 18, 60), std::string(15, ' ') + "(DOS Error 2)" + std::string(15, ' '));
    EXPECT_EQ(shown.rowText(13, 17, 61), std::string(9, ' ') + " Quit    Retry    Default " + std::string(10, ' '));
    // Quit starts selected in white on blue, against white on red further along the button row.
    EXPECT_EQ(shown.at(13, 26).attr, screen::attribute(screen::White, screen::Blue));
    EXPECT_EQ(shown.at(13, 34).attr, screen::attribute(screen::White, screen::Red));
}

TEST_F(DefaultErrorHandlerTest, RetryAndDefaultReachTheFailingStep) {
    const struct {
        const char* name;
        std::vector<int> keys;
        int attempts;
        Recovery last;
    } cases[] = {
        {"Retry then Default", {key::Right, key::Enter, 'd'}, 2, Recovery::Default},
        {"Retry twice", {'r', 'R', 'd'}, 3, Recovery::Default},
        {"Default at once", {'D'}, 1, Recovery::Default},
        {"Esc shows the box again", {key::Esc, key::Esc, key::Left, key::Enter}, 1, Recovery::Default},
        {"Retry by the mouse", {}, 3, Recovery::Retry},
    };
    for (const auto& c : cases) {
        for (int code : c.keys) backend.key(code);
        // All three clicks land on Retry's button, so the step is tried three times, the cap, and
        // last stays Retry.
        if (c.keys.empty()) backend.click(13, 36).click(13, 35).click(13, 39);
        Recovery last = Recovery::Retry;
        // In the Esc case the box comes back with Quit selected, and Left from Quit reaches
        // Default in one step.
        EXPECT_EQ(failingStep(openFailure(), 3, last), c.attempts) << c.name;
        EXPECT_EQ(last, c.last) << c.name;
        EXPECT_TRUE(backend.scriptDone()) << c.name;
        EXPECT_EQ(session.screen().rowText(10, 0, 79), std::string(80, ' ')) << c.name;  // the box is gone
    }
}

TEST_F(DefaultErrorHandlerTest, EscShowsTheBoxAgain) {
    // Esc after moving to Retry redraws the box rather than choosing, and the selection goes back
    // to Quit.
    backend.keys({key::Right, key::Esc});
    runUntilWaiting([&] { context.fail(openFailure()); });
    EXPECT_EQ(backend.shown.rowText(10, 18, 60), "Error TABLE/1001  Open error: giocatori.dbf");
    EXPECT_EQ(backend.shown.at(13, 26).attr, screen::attribute(screen::White, screen::Blue));  // selection starts anew
    EXPECT_EQ(backend.shown.at(13, 34).attr, screen::attribute(screen::White, screen::Red));
}

TEST_F(DefaultErrorHandlerTest, QuitEndsWithTheReportAndTheCallChain) {
    int outerLine = 0;
    int stepLine = 0;
    // Enter on the starting selection picks Quit.
    backend.key(key::Enter);
    try {
        GRIV_FRAME(context, "FARCHIVIOGIOCATORI");
        GRIV_AT(context); outerLine = __LINE__;
        openStep(stepLine);
        FAIL() << "Quit returned";
    } catch (const runtime::ProgramQuit& quit) {
        EXPECT_EQ(quit.report, "\nError TABLE/1001  Open error: giocatori.dbf (DOS Error 2)"
                               "\nCalled from open(" + std::to_string(stepLine) + ")  "
                               "\nCalled from FARCHIVIOGIOCATORI(" + std::to_string(outerLine) + ")  ");
    }
    // The frames were left while ProgramQuit unwound, so none remains.
    EXPECT_EQ(context.calls.depth(), 0U);
}

TEST_F(DefaultErrorHandlerTest, OnlyQuitWithoutRetryOrDefault) {
    Failure failure;
    failure.severity = runtime::Severity::Warning;
    failure.description = "Bound error";
    failure.operand = "FCLASSIFICA";
    // Without Retry or Default these keys choose nothing and Right stays on the only button.
    backend.keys({'r', 'd', key::Right});
    runUntilWaiting([&] { context.fail(failure); });
    // One line of 41, widened by 4 to 45 (B = 8): columns 15 to 63, text area 17 to 61.
    EXPECT_EQ(backend.shown.rowText(11, 17, 61), "  Warning \?\?\?/\?\?\?  Bound error: FCLASSIFICA  ");
    EXPECT_EQ(backend.shown.rowText(12, 17, 61), std::string(45, ' '));
    EXPECT_EQ(backend.shown.rowText(13, 17, 61), std::string(19, ' ') + " Quit " + std::string(20, ' '));

    backend.keys({key::Right, key::Enter});
    try {
        // No frame is open here, so the report has no Called from lines.
        context.fail(failure);
        FAIL() << "Quit returned";
    } catch (const runtime::ProgramQuit& quit) {
        EXPECT_EQ(quit.report, "\nWarning \?\?\?/\?\?\?  Bound error: FCLASSIFICA");
    }
}

}  // namespace
}  // namespace griv::dialogs
