#pragma once
// The table engine's work areas: numbered slots (1 and 2), each with its own open
// table, record pointer, record filter, controlling order and found answer.
//
// Every call acts on the current work area. Failures go to the error handler given
// at construction (subsystem "TABLE") with the engine's own codes: 1001 "Open error" (a
// file held by another process is a sharing violation), 1003 "Variable does not
// exist", 1004 "Create error", 1006 index "Create error", 1010 "Read error", 1011
// "Write error", 1012 "Corruption detected", 1020 "Data type error", 1021 "Data
// width error", 2001 "Workarea not in use", 2015 report "Create error".
//
// An empty area (nothing opened, or "Default" after an open error) is at its end
// and beginning at once; navigation, locate and walks find nothing there, field
// access raises 1003 and append, delete, pack, index build and filter raise 2001.
//
// Tables are opened exclusively: the file is locked (flock) from open to close.
// Creation and pack replace the file in one step (a new file renamed over it), and
// so do the index and the record list file at every write.
//
// An open table holds its records in memory. A changed record is written through
// to the file when another record becomes current (navigation, locate, walk,
// append, pack) and at the latest at close; a close after appends rewrites the
// header and the end-of-file mark.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Failure.h"
#include "platform/table/Field.h"
#include "platform/table/Value.h"

namespace griv::table {

// A field addressed by its position in the table it was looked up in, with the name
// that the errors give it (in upper case) when the current table has no such field.
struct FieldHandle {
    int position = -1;  // -1: the table had no field of that name, or none was open
    std::string name;
};

// Conditions and keys are evaluated on the current record of the current work area.
using Condition = std::function<bool()>;
using KeyFunction = std::function<Value()>;
using ValueFunction = std::function<Value()>;

class OpenTable;  // one table file open in a work area (records in memory)
struct FileProblem;

class WorkAreas {
public:
    // The clock dates the headers; every failure goes to `errors`. Both outlive the work areas.
    WorkAreas(runtime::Clock& clock, runtime::ErrorHandler& errors);
    ~WorkAreas();  // closes every table in good order
    WorkAreas(const WorkAreas&) = delete;
    WorkAreas& operator=(const WorkAreas&) = delete;

    // Writes a new empty table file "<name>.dbf", replacing any file of that name.
    // The current work area and what is open in it are unchanged.
    void create(std::string_view tableName, const std::vector<Field>& fields);

    // Closes what is open in the current area, then opens "<name>.dbf" there,
    // exclusively, for reading and writing; no order, no filter; goes to top.
    // After "Default" on its error the area stays empty.
    void open(std::string_view tableName);
    void close();
    void closeAll();  // close in every area, then area 1 is current
    void select(int area);
    int currentArea() const;
    bool isOpen() const;
    const std::vector<Field>& fields() const;  // empty when nothing is open

    // Field access by case-insensitive name; on the phantom record C fields read
    // blank and N fields 0, and writes store nothing.
    Value get(std::string_view field);
    // get() of a C field, and of an N field: a field of the other type raises 1020
    // "Data type error", and after "Default" reads "" or 0.
    std::string text(std::string_view field);
    runtime::Number number(std::string_view field);
    void put(std::string_view field, const Value& value);
    // Position of a field in fields(), or -1.
    int fieldIndex(std::string_view field) const;
    // A field looked up once: get/put through the handle skip the name lookup, and
    // their errors name the field however it was found (or not found).
    FieldHandle field(std::string_view name) const;
    Value get(const FieldHandle& field);
    std::string text(const FieldHandle& field);
    runtime::Number number(const FieldHandle& field);
    void put(const FieldHandle& field, const Value& value);

    // A blank record at the end becomes current. It counts only once its write has
    // reached the file: after "Default" on a failed write no record was added and
    // the phantom record is current.
    void append();

    void goTop();
    void goBottom();
    void skip(int count = 1);  // negative counts skip back
    void goTo(int recordNumber);  // record order position, ignoring the filter
    bool eof() const;  // on the phantom record
    bool bof() const;
    int recordNumber() const;  // the phantom record: count + 1
    int recordCount() const;   // marked records included

    // The filter decides by its callback alone; the text is kept beside it. Setting it
    // does not move the current record.
    void setFilter(Condition condition, std::string expressionText);
    void clearFilter();
    const std::string& filterText() const;

    bool locate(const Condition& condition);
    bool found() const;

    // Calls `body` for every record the navigation visits from the top (and for
    // which `condition` holds, when given); the phantom record is current afterwards.
    void forEach(const std::function<void()>& body, const Condition& condition = {});

    void markDeleted();
    void unmarkDeleted();
    bool isDeleted() const;
    void pack();

    // Builds temp.ntx ("<name>.ntx") over the current table and makes it the
    // controlling order; goes to top. While it is open, a record written with a
    // changed key and an appended record take their place in it and the file is
    // rewritten; the pack rebuilds it; the close closes it.
    void buildIndex(std::string_view indexName, std::string expressionText, KeyFunction key);
    bool hasIndex() const;
    const std::string& indexExpression() const;  // "" without an index

    // The record list file: for every record visited from the top, CR LF, the
    // deletion flag, and each value's text followed by a blank; then 0x1A. The file
    // is replaced whole or not at all: true once the new one is in place; false
    // after "Default", when the old file, if any, stays as it was.
    bool listToFile(const std::vector<ValueFunction>& values, const std::string& fileName);

private:
    struct Area;
    Area& area();  // the current one
    const Area* currentAreaOrNull() const;
    runtime::Recovery report(const runtime::Failure& failure);
    // A write to `fileName`, repeated while the error handler answers Retry to its
    // 1011 "Write error"; true once it reached the file.
    bool writeRetrying(const std::string& fileName, const std::function<FileProblem()>& attempt);
    void reportNotInUse(const char* operation);
    Value reportMissingField(std::string_view name);
    bool hasFieldAt(int position) const;  // in the current area's table
    Value valueAt(std::size_t position);  // of the current record, the table open
    std::string textAt(std::size_t position);
    runtime::Number numberAt(std::size_t position);
    void storeAt(std::size_t position, const Value& value);
    void setDeletionFlag(char flag, const char* operation);  // of the current record

    // Navigation of one area, with that area current while callbacks run.
    void flush(Area& area);  // writes the current record if it changed, and moves its key
    bool updateKey(Area& area);
    void rewriteIndex(OpenTable& table);  // after a key moved or the pack: 1011 when it fails
    void restoreStored(OpenTable& table);  // after a given-up write of the current record
    // Writes record bytes from record `first` on, with Retry; false after "Default".
    bool writeRecords(OpenTable& table, std::uint32_t first, std::string_view bytes);
    std::uint32_t firstFrom(Area& area, std::size_t position, const Condition* condition);
    std::uint32_t lastBefore(Area& area, std::size_t position);
    void top(Area& area);
    void skipOne(Area& area);
    void skipBackOne(Area& area);
    void closeArea(Area& area);
    void keysOfAllRecords(Area& area);
    // The keys of the new index and its file's first write; a problem when the keys
    // cannot be held, or the file cannot be made or written.
    FileProblem keysAndFile(Area& area);

    runtime::Clock& clock_;
    runtime::ErrorHandler& errors_;
    std::vector<std::unique_ptr<Area>> areas_;  // area n at n - 1; each owned here
    int current_ = 1;
    bool quiet_ = false;  // while the destructor closes: no callbacks, no reports
};

}  // namespace griv::table
