#pragma once
// The table view: a read-only row browser over the current work area's table,
// in its controlling order and record filter, one column per field in the order
// of the table's structure, headed by the field's stored (upper-case) name.
//
// The view starts on the current record (on the last record when the table
// stands at its end), with the heading separator "═╤═" and the column separator
// " │ " in the colours current when it starts, and the text cursor hidden. It ends
// with Enter or Esc; the current record is then the record of the cursor row, and
// the text cursor is shown as before. It writes nothing to the table.

namespace griv {
struct Context;
}

namespace griv::dialogs {

// Window rows and columns counted from 0, inclusive.
void tableView(Context& context, int top, int left, int bottom, int right);

}  // namespace griv::dialogs
