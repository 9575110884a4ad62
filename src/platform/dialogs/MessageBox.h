#pragma once
// The message box: a modal box centred on the screen with a message and a row of
// buttons. It saves the screen under itself and restores it when it closes, and
// hides the cursor while it shows.

#include <string>
#include <string_view>
#include <vector>

namespace griv {
struct Context;
}

namespace griv::dialogs {

// The number of the chosen button (1 for the first), or 0 for Esc.
// Blank button texts are left out; with none left the box has one button "Ok".
// Without a colour the box is bright white on red and the selected button bright
// white on blue; with a colour string the box takes its first slot and the
// selected button that slot swapped, without the bright halves.
int messageBox(Context& context, std::string_view text, std::vector<std::string> buttons = {},
               std::string_view colour = "");

// The lines the box shows: ";" starts a new line; a line longer than 57 breaks at
// its last blank among its first 58 characters (the blank is dropped), else at its
// first blank up to the 77th, else it is cut after 76; at most 21 lines.
std::vector<std::string> messageLines(std::string_view text);

}  // namespace griv::dialogs
