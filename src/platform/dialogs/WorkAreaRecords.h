#pragma once
// The records of the current work area as the row browser walks them: the table
// in its controlling order, honouring its record filter, with the phantom record
// past the end.

#include "platform/dialogs/RecordSource.h"

namespace griv::table {
class WorkAreas;
}

namespace griv::dialogs {

class WorkAreaRecords final : public RecordSource {
public:
    explicit WorkAreaRecords(table::WorkAreas& tables) : tables_(tables) {}

    void goTop() override;
    void goBottom() override;
    int skip(int count) override;
    bool eof() const override;
    int recordNumber() const override;

private:
    table::WorkAreas& tables_;  // not owned; the current work area is the one shown
};

}  // namespace griv::dialogs
