#pragma once
// The table editor: a full-screen editor over every field of the table open in
// the current work area, one row per record and one column per field, built on
// the row browser.
//
// It takes screen rows 1 to 24 (a frame, a status line on row 2, the browser's
// window on rows 3 to 23) and gives them back, with the cursor shape, when Esc
// ends it. Below the last record it reaches a new row (the phantom record): a
// move down from the last record switches append mode on, and a changed value
// stored there appends the record. Every change reaches the table while its key
// is handled: a cell at the end of its entry, a deletion mark at Del. A cell entry
// that ends with Esc, or with the value it began with, writes nothing.
//
// Keys: Up, Down, PgUp, PgDn, Ctrl+PgUp, Ctrl+PgDn move through the records (in
// append mode Up, PgUp, Ctrl+PgUp and Ctrl+PgDn leave it first, and Down and PgDn
// go on to a further new row); Left, Right, Home, End, Ctrl+Left, Ctrl+Right,
// Ctrl+Home, Ctrl+End move through the columns; Enter edits the cell, and a
// character key edits it starting with that character; Del marks or unmarks the
// record; Ins switches insert mode while appending and inside a cell entry.

#include <memory>
#include <optional>

#include "platform/dialogs/RowBrowser.h"
#include "platform/dialogs/TableRecordSource.h"
#include "platform/screen/CursorGuard.h"
#include "platform/screen/Screen.h"
#include "platform/table/KeyExpression.h"
#include "platform/table/Value.h"

namespace griv {
struct Context;
}

namespace griv::dialogs {

// Runs the table editor until Esc. Does nothing when no table is open in the
// current work area. The table stays open, in its order, with the record pointer
// on the record of the cursor row.
void editTable(Context& context);

class TableEditor {
public:
    explicit TableEditor(Context& context);
    ~TableEditor();
    TableEditor(const TableEditor&) = delete;
    TableEditor& operator=(const TableEditor&) = delete;

    // The three stages of a run, apart so that the time to the first picture can
    // be measured. start() draws the first picture; it returns false, having done
    // nothing, when no table is open.
    bool start();
    void keyLoop();  // until Esc
    void end();      // gives back the screen rows 1 to 24 and the cursor shape

    const RowBrowser& browser() const { return *browser_; }

private:
    int skipRule(int count);
    void drawFrame();
    void writeStatusLine();
    void writeStatusText();
    void reachNewRow();  // the step a bottom hit leads to
    void paintCursorRow();
    void showCursor();
    // False when the key ends the editor.
    bool act(int key);
    void cellEntry();
    void followCurrentRecord();
    std::optional<table::Value> orderKey();
    bool onStoredRecord() const;

    Context& context_;
    screen::Screen& screen_;
    TableRecordSource records_;
    std::unique_ptr<RowBrowser> browser_;
    screen::ColourSet colours_;               // the colours current at the start
    std::optional<table::KeyExpression> order_;  // the controlling order's key, when there is one

    bool appendMode_ = false;
    int pendingKey_ = 0;       // handled before the keyboard is read again; 0 for none
    bool leaveRequest_ = false;  // ends append mode once the current key is handled

    std::optional<screen::CursorGuard> cursor_;  // from start() to end(): the cursor shape before the editor
    screen::Region savedRows_;
};

}  // namespace griv::dialogs
