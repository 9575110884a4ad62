/*
 * Tests the yes/no confirmation box and the done notice on the virtual console. Keys and clicks
 * are queued on the session backend before each call, and the box's return value follows from
 * them. runUntilWaiting draws a box and leaves it waiting, so the cells and colour attributes left
 * on the shown screen can be checked.
 */
#include "notices/Notices.h"

#include <gtest/gtest.h>

#include "platform/keyboard/KeyCodes.h"
#include "support/Session.h"
#include "support/Utf8Text.h"
#include "support/Waiting.h"

namespace griv::notices {
namespace {

using screen::attribute;

TEST(ConfirmationBox, OnlySiGoesAhead) {
    testing::Session session;
    // Only 's' or 'S', or moving the selection to SI and confirming, returns true. NO starts
    // selected, so Enter alone is a no, and Left, Left, Enter stays on NO. Tab then space reaches
    // SI just as Right does.
    const struct {
        std::vector<int> keys;
        bool expected;
    } cases[] = {
        {{key::Enter}, false}, {{key::Esc}, false},          {{'n'}, false},
        {{'s'}, true},         {{'S'}, true},                {{key::Right, key::Enter}, true},
        {{key::Tab, ' '}, true}, {{key::Right, key::Esc}, false}, {{key::Left, key::Left, key::Enter}, false},
    };
    for (const auto& c : cases) {
        // The keys are queued before the call, and the box consumes them while it waits for an
        // answer.
        for (int code : c.keys) session.backend.key(code);
        EXPECT_EQ(confirmationBox(session.context, "Accetti il nuovo turno?"), c.expected) << c.keys.front();
    }
    // Row 13, column 41 is a cell of the SI button, as the next test shows, so clicking there
    // answers yes without a key.
    session.backend.click(13, 41);
    EXPECT_TRUE(confirmationBox(session.context, "Accetti il nuovo turno?"));
}

TEST(ConfirmationBox, NoSelectedFirst) {
    testing::Session session;
    testing::runUntilWaiting([&] { confirmationBox(session.context, "Accetti il nuovo turno?"); });
    // The buttons occupy row 13, columns 34 to 43, with NO on the left.
    EXPECT_EQ(session.backend.shown.rowText(13, 34, 43), " NO    SI ");
    // The selected NO is drawn White on Blue, and the unselected SI is White on Red.
    EXPECT_EQ(session.backend.shown.at(13, 35).attr, attribute(screen::White, screen::Blue));
    EXPECT_EQ(session.backend.shown.at(13, 41).attr, attribute(screen::White, screen::Red));
}

TEST(DoneNotice, OkInYellowOnGreen) {
    testing::Session session;
    testing::runUntilWaiting([&] { doneNotice(session.context, "File giocatori.txt creato"); });
    const screen::Screen& shown = session.backend.shown;
    // 25 characters widened to 29: columns 23 to 55; "Ok" from 23 + 3 + 11.
    EXPECT_EQ(testing::utf8Row(shown, 10, 23, 55), "┌" + testing::repeated("─", 31) + "┐");
    EXPECT_EQ(shown.rowText(11, 25, 53), "  File giocatori.txt creato  ");
    EXPECT_EQ(shown.rowText(13, 37, 40), " Ok ");
    EXPECT_EQ(shown.at(11, 30).attr, attribute(screen::Yellow, screen::Green));
    EXPECT_EQ(shown.at(13, 38).attr, attribute(screen::Green, screen::Brown));
    EXPECT_EQ(shown.at(13, 41).attr, attribute(screen::Yellow, screen::Green));

    // Enter, 'o' and Esc each dismiss the notice. scriptDone confirms that the one queued key was
    // read and that nothing else was waited for.
    for (int code : {key::Enter, int{'o'}, key::Esc}) {
        session.backend.key(code);
        doneNotice(session.context, "Fatto");
        EXPECT_TRUE(session.backend.scriptDone());
    }
}

}  // namespace
}  // namespace griv::notices
