/*
 * Adapts the current work area's table to the row browser's record source: top, bottom, the end
 * test and the record number pass straight through, and a skip of n records goes one step at a
 * time, counting only steps that land on a record.
 */
#include "platform/dialogs/TableRecordSource.h"

#include "platform/table/WorkAreas.h"

namespace griv::dialogs {

void TableRecordSource::goTop() { tables_.goTop(); }

void TableRecordSource::goBottom() { tables_.goBottom(); }

int TableRecordSource::skip(int count) {
    if (count == 0) {
        tables_.skip(0);
        return 0;
    }
    int moved = 0;
    if (tables_.eof() && count > 0) return 0;  // the phantom record of an empty view
    while (moved < count) {
        tables_.skip(1);
        if (tables_.eof()) {
            tables_.skip(-1);
            break;
        }
        ++moved;
    }
    // A negative count skips the forward loop, so only this loop runs; asked for -3 from the
    // second record, it returns -1.
    while (moved > count) {
        tables_.skip(-1);
        if (tables_.bof()) break;
        --moved;
    }
    return moved;
}

bool TableRecordSource::eof() const { return tables_.eof(); }

int TableRecordSource::recordNumber() const { return tables_.recordNumber(); }

}  // namespace griv::dialogs
