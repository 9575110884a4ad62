#pragma once
// The record source of a row browser over the table of the current work area, in
// its controlling order and record filter.

#include "platform/dialogs/RecordSource.h"

namespace griv::table {
class WorkAreas;
}

namespace griv::dialogs {

class TableRecordSource final : public RecordSource {
public:
    explicit TableRecordSource(table::WorkAreas& tables) : tables_(tables) {}

    void goTop() override;
    void goBottom() override;
    // One record at a time: a step that reaches the end goes back to the last record
    // and does not count; a step back that finds the beginning does not count either.
    int skip(int count) override;
    bool eof() const override;
    int recordNumber() const override;

private:
    table::WorkAreas& tables_;
};

}  // namespace griv::dialogs
