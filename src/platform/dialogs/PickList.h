#pragma once
// The pick list: a window of entries, one per row, with a highlight the keys move.

#include <string>
#include <vector>

namespace griv {
struct Context;
}

namespace griv::dialogs {

// Runs the pick list over the window rows top..bottom, columns left..right
// (inclusive) and returns the chosen entry (1 for the first), or 0 when the
// director leaves with Esc, Left or Right. The list ends before its first empty
// text. Entries are drawn in the standard colour of the current colours and the
// highlight in the enhanced colour; the cursor is hidden while it waits.
int pickList(Context& context, int top, int left, int bottom, int right, const std::vector<std::string>& entries);

}  // namespace griv::dialogs
