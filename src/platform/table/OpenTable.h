#pragma once
// A table open in a work area: its file (locked), its layout and every record in
// memory, the current record and whether it must still reach the file.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/table/DbfFile.h"
#include "platform/table/IndexOrder.h"
#include "platform/table/WorkAreas.h"

namespace griv::table {

class OpenTable {
public:
    DbfFile file;
    DbfLayout layout;
    std::string fileName;  // as the errors name it: "giocatori.dbf"
    std::string alias;     // the table name in upper case
    std::string records;   // record n at (n - 1) x record length
    std::uint32_t count = 0;
    std::uint32_t current = 1;  // count + 1 is the phantom record
    bool dirty = false;         // the current record changed since it last reached the file
    std::string stored;         // while dirty: the current record's bytes as the file holds them
    bool appended = false;      // records were appended since the open: the close writes the header
    std::unique_ptr<IndexOrder> index;  // the controlling order; none: record order

    bool onPhantom() const { return current > count; }
    // Called before the current record's bytes change: keeps what the file holds.
    void changing() {
        if (dirty) return;
        stored.assign(record(current), layout.recordLength);
        dirty = true;
    }
    char* record(std::uint32_t n) { return records.data() + (n - 1) * layout.recordLength; }
    const char* record(std::uint32_t n) const { return records.data() + (n - 1) * layout.recordLength; }

    // The visible sequence: the index order, or record order without an index.
    std::uint32_t recordAt(std::size_t position) const {
        return index ? index->recordAt(position) : static_cast<std::uint32_t>(position + 1);
    }
    // The phantom record stands after the last position.
    std::size_t positionOf(std::uint32_t n) const {
        if (n > count || n == 0) return count;
        return index ? index->positionOf(n) : n - 1;
    }
};

// A numbered slot: its table, filter and the answers of its navigation.
struct WorkAreas::Area {
    explicit Area(int areaNumber) : number(areaNumber) {}
    int number;
    std::unique_ptr<OpenTable> table;  // none: the area is empty
    Condition filter;                  // none: every record passes
    std::string filterText;
    bool found = false;  // the answer of the last locate; any later navigation clears it
    bool bof = true;     // after a skip back that found nothing, and in an empty view
};

// Makes an area current for the length of a scope, so that the callbacks that read
// "the current record" read the area being worked on.
class AreaScope {
public:
    AreaScope(int& current, int area) : current_(current), saved_(current) { current_ = area; }
    ~AreaScope() { current_ = saved_; }
    AreaScope(const AreaScope&) = delete;
    AreaScope& operator=(const AreaScope&) = delete;

private:
    int& current_;
    int saved_;
};

}  // namespace griv::table
