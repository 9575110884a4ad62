#include "platform/table/WorkAreas.h"

#include "platform/runtime/Text.h"
#include "platform/table/EngineFailures.h"
#include "platform/table/FieldValues.h"
#include "platform/table/FileBytes.h"
#include "platform/table/OpenTable.h"
#include "platform/table/Retrying.h"

namespace griv::table {

namespace {

constexpr int kAreasAtStart = 2;
constexpr int kMostAreas = 255;

const std::vector<Field> kNoFields;
const std::string kNoText;

}  // namespace

WorkAreas::WorkAreas(runtime::Clock& clock, runtime::ErrorHandler& errors) : clock_(clock), errors_(errors) {
    for (int n = 1; n <= kAreasAtStart; ++n) areas_.push_back(std::make_unique<Area>(n));
}

WorkAreas::~WorkAreas() {
    // Whatever is pending still reaches the files; but the handler and the key
    // callbacks may be gone by now, so nothing is reported or recomputed.
    quiet_ = true;
    try {
        closeAll();
    } catch (...) {
    }
}

WorkAreas::Area& WorkAreas::area() { return *areas_[static_cast<std::size_t>(current_ - 1)]; }

const WorkAreas::Area* WorkAreas::currentAreaOrNull() const {
    return areas_[static_cast<std::size_t>(current_ - 1)].get();
}

runtime::Recovery WorkAreas::report(const runtime::Failure& failure) {
    if (quiet_) return runtime::Recovery::Default;
    return errors_.handle(failure);
}

bool WorkAreas::writeRetrying(const std::string& fileName, const std::function<FileProblem()>& attempt) {
    return retryWhileAsked(attempt, [&](const FileProblem& problem) {
        return report(failures::writeFailure(problem, fileName));
    });
}

void WorkAreas::reportNotInUse(const char* operation) { report(failures::notInUse(operation)); }

Value WorkAreas::reportMissingField(std::string_view name) {
    report(failures::missingField(runtime::upperCase(name)));
    return std::string();
}

// ---- Creation, open, close ------------------------------------------------------

void WorkAreas::create(std::string_view tableName, const std::vector<Field>& definitions) {
    const std::string fileName = std::string(tableName) + ".dbf";
    std::vector<Field> fields;
    std::size_t recordLength = dbf::kDeletionFlagSize;
    bool acceptable = !definitions.empty();
    for (const Field& definition : definitions) {
        Field field;
        field.name = runtime::upperCase(runtime::trimmed(definition.name)).substr(0, dbf::kFieldNameMaximum);
        field.type = runtime::upperCase(definition.type);
        field.width = definition.width;
        field.decimals = field.type == 'N' ? definition.decimals : 0;
        const int widest = field.type == 'N' ? dbf::kMaximumNumericWidth : dbf::kMaximumTextWidth;
        acceptable = acceptable && (field.type == 'C' || field.type == 'N') && field.width >= 1 &&
                     field.width <= widest && field.decimals >= 0 && field.decimals <= field.width;
        recordLength += static_cast<std::size_t>(field.width > 0 ? field.width : 0);
        fields.push_back(std::move(field));
    }
    acceptable = acceptable && recordLength <= dbf::kMaximumRecordLength &&
                 dbf::headerLengthFor(fields.size()) <= dbf::kMaximumHeaderLength;
    if (!acceptable) {
        report(failures::refusedDefinition(fileName));
        return;
    }
    const std::string bytes = emptyTableBytes(fields, clock_.today());
    retryWhileAsked([&] { return DbfFile::create(fileName, bytes); },
                    [&](const FileProblem& problem) {
                        return report(failures::createFailure(problem, fileName, failures::kTableCreateError));
                    });
}

void WorkAreas::open(std::string_view tableName) {
    close();
    Area& here = area();
    const std::string fileName = std::string(tableName) + ".dbf";
    auto table = std::make_unique<OpenTable>();
    // "Default" leaves the area empty: end-of-table at once, close does nothing.
    const bool opened =
        retryWhileAsked([&] { return table->file.open(fileName, table->layout, table->records); },
                        [&](const FileProblem& problem) { return report(failures::openFailure(problem, fileName)); });
    if (!opened) return;
    table->count = static_cast<std::uint32_t>(table->records.size() / table->layout.recordLength);
    table->fileName = fileName;
    table->alias = runtime::upperCase(tableName);
    here.table = std::move(table);
    here.filter = {};
    here.filterText.clear();
    top(here);
}

void WorkAreas::closeArea(Area& here) {
    if (!here.table) return;
    const AreaScope scope(current_, here.number);
    OpenTable& table = *here.table;
    // The index closes first: its key callback may belong to an operation that has
    // already unwound (the close after "Quit" or the cancel key), and the index
    // file is never opened again anyway.
    table.index.reset();
    flush(here);
    if (table.appended) {
        const std::size_t end = table.layout.recordOffset(table.count + 1);
        writeRetrying(table.fileName, [&] {
            table.layout.header = headerBytes(table.layout, table.count, clock_.today());
            return table.file.writeHeader(end, table.layout.header);
        });
        table.appended = false;
    }
    here.table.reset();  // closes the index with the table, and lets both files go
    here.filter = {};
    here.filterText.clear();
    here.found = false;
    here.bof = true;
}

void WorkAreas::close() { closeArea(area()); }

void WorkAreas::closeAll() {
    for (auto& each : areas_) closeArea(*each);
    current_ = 1;
}

void WorkAreas::select(int areaNumber) {
    if (areaNumber < 1 || areaNumber > kMostAreas) return;
    while (static_cast<int>(areas_.size()) < areaNumber) {
        areas_.push_back(std::make_unique<Area>(static_cast<int>(areas_.size()) + 1));
    }
    current_ = areaNumber;
}

int WorkAreas::currentArea() const { return current_; }

bool WorkAreas::isOpen() const { return currentAreaOrNull()->table != nullptr; }

const std::vector<Field>& WorkAreas::fields() const {
    const Area* here = currentAreaOrNull();
    return here->table ? here->table->layout.fields : kNoFields;
}

// ---- Fields ----------------------------------------------------------------------

int WorkAreas::fieldIndex(std::string_view field) const {
    const Area* here = currentAreaOrNull();
    if (!here->table) return -1;
    const std::vector<Field>& all = here->table->layout.fields;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string& name = all[i].name;
        if (name.size() != field.size()) continue;
        bool same = true;
        for (std::size_t c = 0; c < name.size() && same; ++c) same = runtime::upperCase(name[c]) == runtime::upperCase(field[c]);
        if (same) return static_cast<int>(i);
    }
    return -1;
}

FieldHandle WorkAreas::field(std::string_view name) const { return {fieldIndex(name), std::string(name)}; }

bool WorkAreas::hasFieldAt(int position) const {
    const Area* here = currentAreaOrNull();
    return here->table && position >= 0 && static_cast<std::size_t>(position) < here->table->layout.fields.size();
}

Value WorkAreas::get(std::string_view field) {
    const int position = fieldIndex(field);
    if (position < 0) return reportMissingField(field);
    return valueAt(static_cast<std::size_t>(position));
}

Value WorkAreas::get(const FieldHandle& field) {
    if (!hasFieldAt(field.position)) return reportMissingField(field.name);
    return valueAt(static_cast<std::size_t>(field.position));
}

Value WorkAreas::valueAt(std::size_t position) {
    const OpenTable& table = *area().table;
    const Field& field = table.layout.fields[position];
    if (table.onPhantom()) {
        if (field.type == 'N') return runtime::Number::field(0.0, field.width, field.decimals);
        return std::string(static_cast<std::size_t>(field.width), ' ');
    }
    return readField(field, table.record(table.current) + table.layout.offsets[position]);
}

// Through a handle looked up here: a field name fits the string's own buffer, so nothing is allocated.
std::string WorkAreas::text(std::string_view name) { return text(field(name)); }

runtime::Number WorkAreas::number(std::string_view name) { return number(field(name)); }

std::string WorkAreas::text(const FieldHandle& field) {
    if (!hasFieldAt(field.position)) {
        reportMissingField(field.name);
        return {};
    }
    return textAt(static_cast<std::size_t>(field.position));
}

runtime::Number WorkAreas::number(const FieldHandle& field) {
    if (!hasFieldAt(field.position)) {
        reportMissingField(field.name);
        return {};
    }
    return numberAt(static_cast<std::size_t>(field.position));
}

std::string WorkAreas::textAt(std::size_t position) {
    Value value = valueAt(position);
    if (isText(value)) return std::move(std::get<std::string>(value));
    report(failures::typeMismatch(runtime::upperCase(area().table->layout.fields[position].name)));
    return {};
}

runtime::Number WorkAreas::numberAt(std::size_t position) {
    const Value value = valueAt(position);
    if (!isText(value)) return asNumber(value);
    report(failures::typeMismatch(runtime::upperCase(area().table->layout.fields[position].name)));
    return {};
}

void WorkAreas::put(std::string_view field, const Value& value) {
    const int position = fieldIndex(field);
    if (position < 0) {
        reportMissingField(field);
        return;
    }
    storeAt(static_cast<std::size_t>(position), value);
}

void WorkAreas::put(const FieldHandle& field, const Value& value) {
    if (!hasFieldAt(field.position)) {
        reportMissingField(field.name);
        return;
    }
    storeAt(static_cast<std::size_t>(field.position), value);
}

void WorkAreas::storeAt(std::size_t position, const Value& value) {
    OpenTable& table = *area().table;
    if (table.onPhantom()) return;
    const Field& field = table.layout.fields[position];
    char* bytes = table.record(table.current) + table.layout.offsets[position];
    const auto width = static_cast<std::size_t>(field.width);
    std::string stored(bytes, width);
    if (field.type == 'N') {
        if (isText(value)) {
            report(failures::typeMismatch(runtime::upperCase(field.name)));
            return;
        }
        const bool fits = storeNumber(stored.data(), field.width, field.decimals, asNumber(value).value);
        if (stored.compare(0, width, bytes, width) != 0) {
            table.changing();
            std::copy(stored.begin(), stored.end(), bytes);
        }
        // The asterisks stay in the field whatever the answer.
        if (!fits) report(failures::dataWidth(runtime::upperCase(field.name)));
        return;
    }
    if (!isText(value)) {
        report(failures::typeMismatch(runtime::upperCase(field.name)));
        return;
    }
    storeText(stored.data(), field.width, asText(value));
    if (stored.compare(0, width, bytes, width) != 0) {
        table.changing();
        std::copy(stored.begin(), stored.end(), bytes);
    }
}

// ---- Writing through -------------------------------------------------------------

bool WorkAreas::writeRecords(OpenTable& table, std::uint32_t first, std::string_view bytes) {
    return writeRetrying(table.fileName,
                         [&] { return table.file.writeAt(table.layout.recordOffset(first), bytes.data(), bytes.size()); });
}

bool WorkAreas::updateKey(Area& here) {
    OpenTable& table = *here.table;
    if (!table.index || quiet_ || table.onPhantom()) return false;
    const AreaScope scope(current_, here.number);
    return table.index->change(table.current, table.index->stored(table.index->key()()));
}

void WorkAreas::rewriteIndex(OpenTable& table) {
    IndexOrder& index = *table.index;
    if (!index.holdsFile()) return;
    // "Default": the order stays in memory (the view on the screen keeps it); the
    // file stays as last written, or cut short where it was being written in place.
    writeRetrying(index.fileName(), [&] { return index.writeFile(); });
}

void WorkAreas::flush(Area& here) {
    OpenTable* table = here.table.get();
    if (table == nullptr || !table->dirty) return;
    table->dirty = false;
    if (table->onPhantom()) return;
    if (!writeRecords(*table, table->current, {table->record(table->current), table->layout.recordLength})) {
        restoreStored(*table);
        return;
    }
    if (updateKey(here)) rewriteIndex(*table);
}

void WorkAreas::restoreStored(OpenTable& table) {
    // The change was given up: the record goes back to what the file holds, so every
    // view shows the stored value and the next change of it is written again. A
    // write cut short (at a file-size limit) may have reached the first part of the
    // record: the old bytes go back there. That write needs no new room; where it
    // too fails, what the file holds is read back instead, and where even that read
    // fails the copy is all that is known of the stored record, so it stays.
    char* bytes = table.record(table.current);
    const std::size_t length = table.layout.recordLength;
    const std::size_t offset = table.layout.recordOffset(table.current);
    std::copy(table.stored.begin(), table.stored.end(), bytes);
    if (table.file.writeAt(offset, bytes, length)) table.file.readAt(offset, bytes, length);
}

void WorkAreas::append() {
    Area& here = area();
    if (!here.table) {
        reportNotInUse("APPEND");
        return;
    }
    OpenTable& table = *here.table;
    // A changed last record joins the new one in a single write; the end mark
    // follows in the same write, so the file always ends in a whole record or the mark.
    const bool joinPrevious = table.dirty && !table.onPhantom() && table.current == table.count;
    if (!joinPrevious) flush(here);
    const std::size_t length = table.layout.recordLength;
    std::string bytes;
    if (joinPrevious) bytes.assign(table.record(table.count), length);
    bytes.push_back(dbf::kLiveFlag);
    bytes.append(length - 1, ' ');
    bytes.push_back(static_cast<char>(kEndOfFileMark));
    here.found = false;
    // Room in memory first: once the record is in the file, nothing may fail before
    // the count knows of it.
    table.records.reserve(table.records.size() + length);
    // The new record counts only once its write has reached the file: until then
    // neither the count nor the close's header knows of it.
    if (!writeRecords(table, joinPrevious ? table.count : table.count + 1, bytes)) {
        // Given up: no record was added. The phantom record becomes current, so the
        // field writes meant for the new record store nothing; a changed last record
        // is written on its own, in place, where it needs no new room.
        if (joinPrevious) flush(here);
        table.current = table.count + 1;
        return;
    }
    bool keyMoved = false;
    if (joinPrevious) {
        table.dirty = false;
        keyMoved = updateKey(here);
    }
    table.records.append(bytes, bytes.size() - 1 - length, length);
    ++table.count;
    table.appended = true;
    table.current = table.count;
    here.bof = false;
    if (table.index && !quiet_) {
        const AreaScope scope(current_, here.number);
        table.index->append(table.index->stored(table.index->key()()));
        keyMoved = true;
    }
    if (keyMoved) rewriteIndex(table);
}

// ---- Navigation ------------------------------------------------------------------

std::uint32_t WorkAreas::firstFrom(Area& here, std::size_t position, const Condition* condition) {
    OpenTable& table = *here.table;
    const AreaScope scope(current_, here.number);
    for (std::size_t p = position; p < table.count; ++p) {
        const std::uint32_t record = table.recordAt(p);
        table.current = record;
        if (here.filter && !here.filter()) continue;
        if (condition != nullptr && !(*condition)()) continue;
        return record;
    }
    table.current = table.count + 1;
    return 0;
}

std::uint32_t WorkAreas::lastBefore(Area& here, std::size_t position) {
    OpenTable& table = *here.table;
    const AreaScope scope(current_, here.number);
    for (std::size_t p = position; p-- > 0;) {
        const std::uint32_t record = table.recordAt(p);
        table.current = record;
        if (!here.filter || here.filter()) return record;
    }
    table.current = table.count + 1;
    return 0;
}

void WorkAreas::top(Area& here) {
    flush(here);
    here.found = false;
    here.bof = firstFrom(here, 0, nullptr) == 0;
}

void WorkAreas::skipOne(Area& here) {
    flush(here);
    here.found = false;
    OpenTable& table = *here.table;
    if (table.onPhantom()) return;
    firstFrom(here, table.positionOf(table.current) + 1, nullptr);
    here.bof = false;
}

void WorkAreas::skipBackOne(Area& here) {
    flush(here);
    here.found = false;
    OpenTable& table = *here.table;
    if (lastBefore(here, table.positionOf(table.current)) != 0) {
        here.bof = false;
        return;
    }
    // Nothing before: stay on the first record of the view.
    firstFrom(here, 0, nullptr);
    here.bof = true;
}

void WorkAreas::goTop() {
    Area& here = area();
    if (here.table) top(here);
}

void WorkAreas::goBottom() {
    Area& here = area();
    if (!here.table) return;
    flush(here);
    here.found = false;
    here.bof = lastBefore(here, here.table->count) == 0;
}

void WorkAreas::skip(int count) {
    Area& here = area();
    if (!here.table) return;
    if (count == 0) {
        flush(here);
        return;
    }
    for (int i = 0; i < count; ++i) {
        skipOne(here);
        if (here.table->onPhantom()) break;
    }
    for (int i = 0; i > count; --i) {
        skipBackOne(here);
        if (here.bof) break;
    }
}

void WorkAreas::goTo(int recordNumber) {
    Area& here = area();
    if (!here.table) return;
    flush(here);
    OpenTable& table = *here.table;
    table.current = recordNumber >= 1 && static_cast<std::uint32_t>(recordNumber) <= table.count
                        ? static_cast<std::uint32_t>(recordNumber)
                        : table.count + 1;
    here.found = false;
    here.bof = false;
}

bool WorkAreas::eof() const {
    const Area* here = currentAreaOrNull();
    return !here->table || here->table->onPhantom();
}

bool WorkAreas::bof() const {
    const Area* here = currentAreaOrNull();
    return !here->table || here->bof;
}

int WorkAreas::recordNumber() const {
    const Area* here = currentAreaOrNull();
    return here->table ? static_cast<int>(here->table->current) : 0;
}

int WorkAreas::recordCount() const {
    const Area* here = currentAreaOrNull();
    return here->table ? static_cast<int>(here->table->count) : 0;
}

void WorkAreas::setFilter(Condition condition, std::string expressionText) {
    Area& here = area();
    if (!here.table) {
        reportNotInUse("SET FILTER");
        return;
    }
    here.filter = std::move(condition);
    here.filterText = std::move(expressionText);
}

void WorkAreas::clearFilter() {
    Area& here = area();
    here.filter = {};
    here.filterText.clear();
}

const std::string& WorkAreas::filterText() const { return currentAreaOrNull()->filterText; }

bool WorkAreas::locate(const Condition& condition) {
    Area& here = area();
    if (!here.table) return false;
    flush(here);
    here.found = firstFrom(here, 0, &condition) != 0;
    here.bof = false;
    return here.found;
}

bool WorkAreas::found() const {
    const Area* here = currentAreaOrNull();
    return here->table && here->found;
}

void WorkAreas::forEach(const std::function<void()>& body, const Condition& condition) {
    Area& here = area();
    if (!here.table) return;
    // The walk keeps its own area current at every step, even if the body selects another.
    const int walked = current_;
    top(here);
    while (here.table && !here.table->onPhantom()) {
        current_ = walked;
        if (!condition || condition()) body();
        current_ = walked;
        if (!here.table) break;
        skipOne(here);
    }
    current_ = walked;
}

// ---- Deletion and pack -----------------------------------------------------------

void WorkAreas::markDeleted() { setDeletionFlag(dbf::kDeletedFlag, "DELETE"); }

void WorkAreas::unmarkDeleted() { setDeletionFlag(dbf::kLiveFlag, "RECALL"); }

// The current record's flag becomes `flag`; the record is written like any change.
// `operation` names the step in the error of an empty work area.
void WorkAreas::setDeletionFlag(char flag, const char* operation) {
    Area& here = area();
    if (!here.table) {
        reportNotInUse(operation);
        return;
    }
    OpenTable& table = *here.table;
    if (table.onPhantom()) return;
    char& stored = table.record(table.current)[0];
    if (stored != flag) {
        table.changing();
        stored = flag;
    }
}

bool WorkAreas::isDeleted() const {
    const Area* here = currentAreaOrNull();
    if (!here->table || here->table->onPhantom()) return false;
    return here->table->record(here->table->current)[0] == dbf::kDeletedFlag;
}

void WorkAreas::pack() {
    Area& here = area();
    if (!here.table) {
        reportNotInUse("PACK");
        return;
    }
    flush(here);
    OpenTable& table = *here.table;
    const std::size_t length = table.layout.recordLength;
    std::string kept;
    kept.reserve(table.records.size());
    std::uint32_t keptCount = 0;
    for (std::uint32_t n = 1; n <= table.count; ++n) {
        const char* record = table.record(n);
        if (record[0] == dbf::kDeletedFlag) continue;
        kept.append(record, length);
        ++keptCount;
    }
    if (keptCount != table.count) {
        // The packed file is written whole and takes the old one's place in one
        // step, so that a process killed meanwhile leaves one or the other.
        const auto header = headerBytes(table.layout, keptCount, clock_.today());
        std::string bytes(reinterpret_cast<const char*>(header.data()), header.size());
        bytes += table.layout.descriptors;
        bytes += kept;
        bytes.push_back(static_cast<char>(kEndOfFileMark));
        const bool written = writeRetrying(table.fileName, [&] { return table.file.replaceContent(bytes); });
        if (written) {
            table.records = std::move(kept);
            table.count = keptCount;
            table.layout.header = header;
            table.appended = false;
        }
    }
    if (table.index) {
        keysOfAllRecords(here);
        rewriteIndex(table);
    }
    top(here);
}

}  // namespace griv::table
