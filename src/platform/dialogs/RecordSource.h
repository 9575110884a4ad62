#pragma once
// The records a row browser walks through: a view of a table in its order and
// filter, with one current record.
//
// The browser moves the current record only through these calls, so a test can
// hand it an in-memory list and the dialogs a table of the engine.

namespace griv::dialogs {

class RecordSource {
public:
    virtual ~RecordSource() = default;

    virtual void goTop() = 0;     // the first record of the view (the phantom record when it is empty)
    virtual void goBottom() = 0;  // the last record of the view (likewise)
    // Moves `count` records (back when negative), one at a time, never past the
    // first or the last record of the view; returns the signed number actually
    // moved. A count of 0 re-reads the current record.
    virtual int skip(int count) = 0;
    virtual bool eof() const = 0;           // on the phantom record
    virtual int recordNumber() const = 0;   // position in the table file; count + 1 on the phantom record
};

}  // namespace griv::dialogs
