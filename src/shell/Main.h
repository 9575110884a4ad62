#pragma once
// The start procedure: the main screen and the main menu loop.

#include <string_view>
#include <vector>

namespace griv {
struct Context;

// Runs the main menu until "Uscita dal programma", which clears the screen and returns.
void MAIN(Context& context);

}  // namespace griv

namespace griv::shell {

using Operation = void (*)(Context&);

struct MenuEntry {
    std::string_view text;
    Operation operation = nullptr;  // nullptr: nothing answers the entry (the blank ones)
    bool endsProgram = false;       // "Uscita dal programma"
};

// The 19 entries of the main menu, in their order.
const std::vector<MenuEntry>& mainMenu();

// Screen clear, then the outer frame, the three title lines, the scroll marks,
// the menu frame and the menu hint.
void drawMainScreen(Context& context);

// The menu loop of MAIN over `menu`: main screen, pick list, dispatch, until an
// entry that ends the program.
void runMenuLoop(Context& context, const std::vector<MenuEntry>& menu);

}  // namespace griv::shell
