#include "platform/dialogs/WorkAreaRecords.h"

#include "platform/table/WorkAreas.h"

namespace griv::dialogs {

void WorkAreaRecords::goTop() { tables_.goTop(); }

void WorkAreaRecords::goBottom() { tables_.goBottom(); }

int WorkAreaRecords::skip(int count) {
    if (count == 0) {
        tables_.skip(0);
        return 0;
    }
    int moved = 0;
    for (; moved < count; ++moved) {
        if (tables_.eof()) break;
        const int from = tables_.recordNumber();
        tables_.skip(1);
        if (tables_.eof()) {
            // Past the last record of the view: back to it (it passed the filter a
            // moment ago), without scanning the view backwards for it.
            tables_.goTo(from);
            break;
        }
    }
    for (; moved > count; --moved) {
        tables_.skip(-1);
        if (tables_.bof()) break;  // nothing before: the engine stays on the first record
    }
    return moved;
}

bool WorkAreaRecords::eof() const { return tables_.eof(); }

int WorkAreaRecords::recordNumber() const { return tables_.recordNumber(); }

}  // namespace griv::dialogs
