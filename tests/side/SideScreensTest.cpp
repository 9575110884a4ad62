/*
 * Drives the two side screens, FTESSILVARNO and FDONAZIONE, and the cancel path of FBENCHMARK
 * through a scripted testing::Session. Each test queues keys or clicks on the backend, calls the
 * operation, then inspects the screen buffer cell by cell, byte and attribute, or reads the keys
 * still pending. The scripted key is what lets each screen's final wait return. scriptDone()
 * confirms the script was used up, and a later pollKey shows how many keys the screen consumed. A
 * colour string set before the call shows which colour slots each screen leaves in force.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/Failure.h"
#include "side/MakerTexts.h"
#include "side/SideOperations.h"
#include "support/Session.h"

namespace griv::side {
namespace {

using namespace screen;

// The attributes the screens are expected to use; kPlain is the cleared default and the colour of
// every blank cell that no line paints.
constexpr Attribute kPlain = attribute(LightGrey, Black);
constexpr Attribute kYellow = attribute(Yellow, Black);
constexpr Attribute kBrightRed = attribute(LightRed, Black);
constexpr Attribute kBrightGreen = attribute(LightGreen, Black);
constexpr Attribute kBrightWhite = attribute(White, Black);
constexpr Attribute kBrightCyan = attribute(LightCyan, Black);

// Checks `text` from (row, column) on, and the colour of each of its cells.
void expectCells(const Screen& shown, int row, int column, const std::string& text, Attribute attr) {
    // Walks one cell per character, so `text` must fit before column kColumns; both the byte and
    // the attribute are checked, and each failure names the exact cell.
    for (size_t i = 0; i < text.size(); ++i) {
        const int c = column + static_cast<int>(i);
        const Cell& cell = shown.at(row, c);
        EXPECT_EQ(static_cast<char>(cell.byte), text[i]) << "row " << row << ", column " << c;
        EXPECT_EQ(cell.attr, attr) << "row " << row << ", column " << c;
    }
}

// Callers derive `count` from column arithmetic and pass zero or more; zero gives an empty string
// and so an empty check.
std::string blanks(int count) { return std::string(static_cast<size_t>(count), ' '); }

// ---------------------------------------------------------------- maker's screen

TEST(MakerScreen, FiveBlocksAtTheirRowsAndColours) {
    testing::Session session;
    // The single 'x' is the key the screen waits for; without it the operation would have no input
    // to end on.
    session.backend.key('x');
    FTESSILVARNO(session.context);
    const Screen& shown = session.screen();

    // The expected first row, last row and colour of each of the five maker blocks, in
    // kMakerBlocks order.
    const struct {
        int firstRow, lastRow;
        Attribute attr;
    } blocks[] = {
        {1, 6, kBrightWhite}, {8, 10, kBrightRed}, {12, 13, kBrightCyan}, {15, 18, kBrightGreen}, {20, 23, kYellow},
    };
    // Marks every row that a block line covers, so the gap rows can be shown to stay untouched.
    bool rowWritten[kRows] = {};
    ASSERT_EQ(std::size(blocks), kMakerBlocks.size());
    for (size_t b = 0; b < kMakerBlocks.size(); ++b) {
        const MakerBlock& block = kMakerBlocks[b];
        ASSERT_EQ(block.firstRow, blocks[b].firstRow);
        int row = block.firstRow;
        for (std::string_view line : block.lines) {
            // A block's line array has a fixed size; an empty entry ends the block, so no entry
            // after it is drawn.
            if (line.empty()) break;
            // Text starts at column 2, so 78 characters is the longest line that still ends in
            // column 79.
            ASSERT_LE(line.size(), 78u);
            // Each row is two plain blanks, then the line in its block colour, then plain blanks
            // to column 79; a 60-character line leaves padding over columns 62 to 79.
            expectCells(shown, row, 0, blanks(2), kPlain);
            expectCells(shown, row, 2, std::string(line), blocks[b].attr);
            const int end = 2 + static_cast<int>(line.size());
            expectCells(shown, row, end, blanks(kColumns - end), kPlain);
            rowWritten[row++] = true;
        }
        // Counts the lines drawn; block 1 must fill rows 1 to 6, so it holds six non-empty lines.
        EXPECT_EQ(row - 1, blocks[b].lastRow) << "block " << b + 1;
    }
    // The rows between and around the blocks stay cleared in kPlain across all 80 columns.
    for (int row : {0, 7, 11, 14, 19, 24}) {
        EXPECT_FALSE(rowWritten[row]);
        expectCells(shown, row, 0, blanks(kColumns), kPlain);
    }
    EXPECT_TRUE(session.backend.scriptDone());
}

TEST(MakerScreen, NamesTheMakerAndOnlyReservedContacts) {
    const auto& profile = kMakerBlocks[0].lines;
    EXPECT_NE((std::string(profile[0]) + std::string(profile[1])).find("Tessilvarno"), std::string::npos);
    const auto& contacts = kMakerBlocks[4].lines;
    EXPECT_EQ(contacts[0].find("Tessilvarno"), 0u);
    EXPECT_NE(contacts[2].find("www.tessilvarno.example"), std::string_view::npos);
    EXPECT_NE(contacts[3].find("@tessilvarno.example"), std::string_view::npos);
    EXPECT_NE(kDonationAddress.find("@tessilvarno.example"), std::string_view::npos);
    // Every text is plain single-byte text.
    for (const MakerBlock& block : kMakerBlocks) {
        for (std::string_view line : block.lines) {
            // Only printable ASCII from 32 to 126 is allowed, so each character is one screen
            // byte.
            for (char c : line) EXPECT_TRUE(c >= 32 && c < 127) << line;
        }
    }
}

TEST(MakerScreen, LeavesTheStartColoursInForce) {
    testing::Session session;
    // Changes the colour slots first; afterwards all five must equal a default-built ColourSet, so
    // the maker screen ends with the start colours rather than the ones in force before it.
    session.screen().colours.set("gr+/b,w/r");
    session.backend.key(key::Esc);
    FTESSILVARNO(session.context);
    const ColourSet start;
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(session.screen().colours[slot], start[slot]) << slot;
}

// --------------------------------------------------------------- donation appeal

TEST(DonationAppeal, EveryRowCellByCell) {
    testing::Session session;
    session.backend.key('x');
    FDONAZIONE(session.context);
    const Screen& shown = session.screen();

    // Outer frame.
    expectCells(shown, 0, 0, std::string(80, '-'), kYellow);
    expectCells(shown, 24, 0, std::string(80, '-'), kYellow);
    for (int row = 1; row <= 23; ++row) {
        expectCells(shown, row, 0, "|", kYellow);
        expectCells(shown, row, 79, "|", kYellow);
    }

    // Centred lines: columns 1 to 78 in the line's colour, blanks included.
    const struct {
        int row;
        int textColumn;
        std::string text;
        Attribute attr;
    } lines[] = {
        {2, 32, "Perche' DONARE?", kBrightGreen},
        {4, 11, "Ogni piccola donazione permette lo sviluppo e la ricerca.", kYellow},
        {6, 15, "Con le Vostre donazioni assicurate la continuita'", kBrightWhite},
        {7, 13, "l'aggiornamento e il miglioramento di questo Software.", kBrightWhite},
        {9, 16, "Potete effettuare una donazione tramite PayPal.", kBrightCyan},
        {10, 28, "L'email di appoggio e':", kBrightCyan},
        {18, 32, "GRAZIE di Cuore!", kBrightGreen},
    };
    // Each centred line paints all of columns 1 to 78 in its own colour, padding blanks included,
    // not only its text.
    for (const auto& line : lines) {
        const int end = line.textColumn + static_cast<int>(line.text.size());
        expectCells(shown, line.row, 1, blanks(line.textColumn - 1), line.attr);
        expectCells(shown, line.row, line.textColumn, line.text, line.attr);
        expectCells(shown, line.row, end, blanks(79 - end), line.attr);
    }

    // Inner frame, drawn over the address line.
    for (int row : {12, 14}) {
        // Rows 12 and 14 carry only the inner frame's 32 bright red dashes in columns 24 to 55;
        // the cells outside them keep the plain cleared colour.
        expectCells(shown, row, 1, blanks(23), kPlain);
        expectCells(shown, row, 24, std::string(32, '-'), kBrightRed);
        expectCells(shown, row, 56, blanks(23), kPlain);
    }
    const std::string address(kDonationAddress);
    // Uses the same centring as the other lines; the address length must make the column 25, one
    // past the frame's bar at 24.
    const int addressColumn = 1 + (78 - static_cast<int>(address.size())) / 2;
    ASSERT_EQ(addressColumn, 25);
    // Row 13 is a centred line, so its blanks are yellow across the whole width, and the frame's
    // two bars overwrite it in bright red at columns 24 and 55.
    expectCells(shown, 13, 1, blanks(23), kYellow);
    expectCells(shown, 13, 24, "|", kBrightRed);
    expectCells(shown, 13, 25, address, kYellow);
    const int addressEnd = addressColumn + static_cast<int>(address.size());
    // The fill runs from the end of the address up to the right bar at 55, so the address must end
    // by column 54.
    expectCells(shown, 13, addressEnd, blanks(55 - addressEnd), kYellow);
    expectCells(shown, 13, 55, "|", kBrightRed);
    expectCells(shown, 13, 56, blanks(23), kYellow);

    // Signature from column 55, not centred.
    const std::string signature(kAppealSignature);
    // Starting at column 55, a signature of at most 24 characters ends by column 78, inside the
    // frame.
    ASSERT_LE(signature.size(), 24u);
    expectCells(shown, 20, 1, blanks(54), kPlain);
    expectCells(shown, 20, 55, signature, kPlain);
    const int signatureEnd = 55 + static_cast<int>(signature.size());
    expectCells(shown, 20, signatureEnd, blanks(79 - signatureEnd), kPlain);

    // Rows with nothing of their own keep the cleared inside.
    for (int row : {1, 3, 5, 8, 11, 15, 16, 17, 19, 21, 22, 23}) expectCells(shown, row, 1, blanks(78), kPlain);
    EXPECT_TRUE(session.backend.scriptDone());
}

TEST(DonationAppeal, ChangesNoCurrentColour) {
    testing::Session session;
    session.screen().colours.set("gr+/b,w/r");
    // The colours are copied after they are set, so the check is that FDONAZIONE leaves all five
    // slots exactly as they were.
    const ColourSet before = session.screen().colours;
    session.backend.key(key::Enter);
    FDONAZIONE(session.context);
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(session.screen().colours[slot], before[slot]) << slot;
    // The screen was cleared in the standard colour of that moment.
    EXPECT_EQ(session.screen().at(1, 1).attr, attribute(Yellow, Blue));
}

// ------------------------------------------------------------- keys, both screens

using Operation = void (*)(Context&);

TEST(SideScreens, AnyKeyEndsTheScreenAndIsConsumed) {
    // Each operation is tried with each key (a letter, Escape, Enter, function, arrow and Alt
    // keys), every time in a fresh session.
    const Operation operations[] = {FTESSILVARNO, FDONAZIONE};
    const int keys[] = {'a', key::Esc, key::Enter, key::F1, key::F5, key::Down, key::Alt1};
    for (Operation operation : operations) {
        for (int code : keys) {
            testing::Session session;
            // Queues the key under test and then 'z'; had the screen read two keys, pollKey would
            // not return 'z'.
            session.backend.key(code).key('z');
            operation(session.context);
            // Only the first key was taken: the menu would read the second.
            EXPECT_EQ(session.context.console.pollKey(), 'z') << code;
        }
    }
}

TEST(SideScreens, MouseClickDoesNotEndTheScreen) {
    const Operation operations[] = {FTESSILVARNO, FDONAZIONE};
    for (Operation operation : operations) {
        testing::Session session;
        // The click comes first; the screen must ignore it and end on 'x', leaving 'z' as the next
        // key.
        session.backend.click(13, 30).key('x').key('z');
        operation(session.context);
        EXPECT_EQ(session.context.console.pollKey(), 'z');
    }
}

TEST(SideScreens, CancelKeyEndsTheProgram) {
    const struct {
        Operation operation;
        const char* name;
    } cases[] = {{FTESSILVARNO, "FTESSILVARNO"}, {FDONAZIONE, "FDONAZIONE"}, {FBENCHMARK, "FBENCHMARK"}};
    for (const auto& c : cases) {
        testing::Session session;
        // Each clock reading moves 30 seconds on, so FBENCHMARK's measurement would end after one
        // pass rather than run through 20 seconds of readings.
        session.clock.setStep(30'000);
        // AltC is the only scripted input; each operation must throw ProgramCancelled naming
        // itself in the report rather than return.
        session.backend.key(key::AltC);
        try {
            c.operation(session.context);
            ADD_FAILURE() << c.name << " returned";
        } catch (const runtime::ProgramCancelled& cancelled) {
            EXPECT_NE(cancelled.report.find(std::string("Cancelled at: ") + c.name), std::string::npos)
                << cancelled.report;
        }
    }
}

}  // namespace
}  // namespace griv::side
