// The maker's information screen: five coloured blocks about the maker, then a key.

#include <algorithm>

#include "platform/Context.h"
#include "side/MakerTexts.h"
#include "side/SideOperations.h"

namespace griv {

void FTESSILVARNO(Context& context) {
    GRIV_FRAME(context, "FTESSILVARNO");
    screen::Screen& screen = context.screen();
    screen.clear();
    constexpr int kColumn = 2;
    constexpr size_t kRoomToTheEdge = screen::kColumns - kColumn;
    for (const side::MakerBlock& block : side::kMakerBlocks) {
        screen.colours.set(block.colour);
        int row = block.firstRow;
        for (std::string_view line : block.lines) {
            if (line.empty()) break;
            // The right edge cuts a long line; it does not go on on the next row.
            screen.write(row++, kColumn, line.substr(0, std::min(line.size(), kRoomToTheEdge)));
        }
    }
    screen.colours.set("");
    GRIV_AT(context);
    context.console.readKey();
}

}  // namespace griv
