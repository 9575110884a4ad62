#include "platform/dialogs/TableEditor.h"

#include <string>
#include <string_view>
#include <utility>

#include "platform/Context.h"
#include "platform/dialogs/EntryField.h"
#include "platform/keyboard/KeyCodes.h"
#include "platform/runtime/CallChain.h"

namespace griv::dialogs {

namespace {

// Frame of rows 1 to 24: ╒═╕│╛═╘│, and the junctions ╞ ╡ where the heading line meets it.
constexpr std::string_view kFrame = "\xD5\xCD\xB8\xB3\xBE\xCD\xD4\xB3";
constexpr std::uint8_t kLeftJunction = 0xC6;
constexpr std::uint8_t kRightJunction = 0xB5;
// A blank under each column separator, a double line everywhere else.
const std::string kHeadingSeparator = " \xCD";

constexpr int kTopRow = 1;
constexpr int kBottomRow = 24;
constexpr int kStatusRow = 2;
constexpr int kHeadingRow = 3;
constexpr int kLastDataRow = 23;
constexpr int kJunctionRow = 4;
constexpr int kDeletedColumn = 38;
constexpr int kRecordLabelColumn = 51;
constexpr int kPositionColumn = 58;

constexpr ColourPair kNewRowColours{2, 2};

// Keys that act on the record of the cursor row or on append mode: before one of
// them is handled, what the keys before it did is carried out in full.
bool actsOnRecord(int key) { return key == key::Enter || key == key::Del || key == key::Ins || key::isCharacter(key); }

}  // namespace

void editTable(Context& context) {
    GRIV_FRAME(context, "tableEditor");
    TableEditor editor(context);
    if (!editor.start()) return;
    editor.keyLoop();
    editor.end();
}

TableEditor::TableEditor(Context& context)
    : context_(context), screen_(context.screen()), records_(context.tables), colours_(context.screen().colours) {}

TableEditor::~TableEditor() = default;

// --- Start and end ------------------------------------------------------------

bool TableEditor::start() {
    table::WorkAreas& tables = context_.tables;
    if (!tables.isOpen()) return false;

    cursor_.emplace(screen_, screen::CursorShape::None);
    savedRows_ = screen_.save(kTopRow, 0, kBottomRow, screen::kColumns - 1);

    drawFrame();
    browser_ = std::make_unique<RowBrowser>(screen_, records_, kHeadingRow, 1, kLastDataRow, screen::kColumns - 2);
    browser_->setHeadingSeparator(kHeadingSeparator);
    browser_->setSkipRule([this](int count) { return skipRule(count); });
    const std::vector<table::Field>& fields = tables.fields();
    for (size_t f = 0; f < fields.size(); ++f) {
        const table::FieldHandle field{static_cast<int>(f), fields[f].name};
        browser_->addColumn(BrowserColumn(fields[f].name, [this, field] { return context_.tables.get(field); }));
    }
    if (tables.hasIndex()) {
        table::KeyExpression key = table::KeyExpression::parse(tables.indexExpression());
        if (key.valid()) order_ = std::move(key);
    }

    if (tables.eof()) tables.goTop();
    browser_->bringUpToDate();
    if (tables.recordCount() == 0) pendingKey_ = key::Down;
    return true;
}

void TableEditor::end() {
    if (!cursor_) return;
    // The record pointer goes to the record of the cursor row, even after Esc typed ahead.
    browser_->bringUpToDate();
    screen_.restore(savedRows_);
    cursor_.reset();
}

void TableEditor::drawFrame() {
    const screen::Attribute standard = colours_.standard();
    screen_.box(kTopRow, 0, kBottomRow, screen::kColumns - 1, kFrame, standard);
    screen_.put(kJunctionRow, 0, kLeftJunction, standard);
    screen_.put(kJunctionRow, screen::kColumns - 1, kRightJunction, standard);
    screen_.write(kStatusRow, 1, std::string(screen::kColumns - 2, ' '), standard);
}

// --- Key loop -----------------------------------------------------------------

void TableEditor::keyLoop() {
    console::Console& console = context_.console;
    for (;;) {
        // Redraw a piece at a time, and stop as soon as a key is there.
        if (pendingKey_ == 0) {
            while (!browser_->bringUpToDateStep()) {
                pendingKey_ = console.pollKey();
                if (pendingKey_ != 0) break;
            }
        }
        int key = pendingKey_;
        pendingKey_ = 0;
        if (key == 0) {
            reachNewRow();
            writeStatusLine();
            browser_->bringUpToDate();
            key = console.readKey();
        } else if (actsOnRecord(key)) {
            // Typed ahead: the key acts on the row the keys before it lead to.
            browser_->bringUpToDate();
            reachNewRow();
        }
        if (!act(key)) return;
        if (leaveRequest_) {
            leaveRequest_ = false;
            appendMode_ = false;
            browser_->bringUpToDate();
            followCurrentRecord();
            screen_.setCursorShape(screen::CursorShape::None);
        }
    }
}

void TableEditor::reachNewRow() {
    if (!browser_->bottomHit() || (appendMode_ && !onStoredRecord())) return;
    if (appendMode_) {
        // A record stored since the new row appeared: on to a further new row.
        browser_->redrawCurrentRow();
        browser_->bringUpToDate();
        browser_->goBottom();
    } else {
        appendMode_ = true;
        showCursor();
    }
    browser_->moveDown();  // the skip rule lands on the new row
    browser_->bringUpToDate();
    paintCursorRow();
}

bool TableEditor::act(int key) {
    table::WorkAreas& tables = context_.tables;
    RowBrowser& browser = *browser_;
    switch (key) {
        case key::Esc:
            return false;
        case key::Up:
            if (appendMode_) leaveRequest_ = true; else browser.moveUp();
            break;
        case key::Down:
            if (appendMode_) browser.setBottomHit(); else browser.moveDown();
            break;
        case key::PgUp:
            if (appendMode_) leaveRequest_ = true; else browser.pageUp();
            break;
        case key::PgDn:
            if (appendMode_) browser.setBottomHit(); else browser.pageDown();
            break;
        case key::CtrlPgUp:
            if (appendMode_) leaveRequest_ = true; else browser.goTop();
            break;
        case key::CtrlPgDn:
            if (appendMode_) leaveRequest_ = true; else browser.goBottom();
            break;
        case key::Left: browser.moveLeft(); break;
        case key::Right: browser.moveRight(); break;
        case key::Home: browser.firstColumn(); break;
        case key::End: browser.lastColumn(); break;
        case key::CtrlLeft: browser.panLeft(); break;
        case key::CtrlRight: browser.panRight(); break;
        case key::CtrlHome: browser.panHome(); break;
        case key::CtrlEnd: browser.panEnd(); break;
        case key::Ins:
            if (appendMode_) {
                context_.insertMode = !context_.insertMode;
                showCursor();
            }
            break;
        case key::Del:
            if (onStoredRecord()) {
                if (tables.isDeleted()) tables.unmarkDeleted(); else tables.markDeleted();
            }
            break;
        case key::Enter:
            if (appendMode_ || onStoredRecord()) cellEntry(); else pendingKey_ = key::Down;
            break;
        default:
            if (key::isCharacter(key)) {
                // The cell entry receives the character as its first key.
                context_.console.putBack(key);
                pendingKey_ = key::Enter;
            }
            break;
    }
    return true;
}

// --- Skip rule ----------------------------------------------------------------

int TableEditor::skipRule(int count) {
    table::WorkAreas& tables = context_.tables;
    if (tables.recordCount() == 0) return 0;
    if (count == 0) {
        tables.skip(0);
        return 0;
    }
    int moved = 0;
    if (count > 0) {
        if (tables.eof()) return 0;
        while (moved < count) {
            tables.skip(1);
            if (tables.eof()) {
                // Past the last record: the new row while appending, else back to the last record.
                if (appendMode_) ++moved; else tables.skip(-1);
                break;
            }
            ++moved;
        }
        return moved;
    }
    while (moved > count) {
        tables.skip(-1);
        if (tables.bof()) break;
        --moved;
    }
    return moved;
}

// --- Status line --------------------------------------------------------------

void TableEditor::writeStatusLine() {
    // The cursor stays on the current cell, where a cell entry will open.
    const int row = screen_.cursorRow();
    const int column = screen_.cursorColumn();
    writeStatusText();
    screen_.setCursor(row, column);
}

void TableEditor::writeStatusText() {
    table::WorkAreas& tables = context_.tables;
    const screen::Attribute standard = colours_.standard();
    screen_.write(kStatusRow, kRecordLabelColumn, "Record ", standard);
    const int count = tables.recordCount();
    if (count == 0 && !appendMode_) {
        screen_.write(kStatusRow, kPositionColumn, "<none>               ", standard);
        return;
    }
    if (tables.recordNumber() == count + 1) {
        screen_.write(kStatusRow, kDeletedColumn, "         ", standard);
        screen_.write(kStatusRow, kPositionColumn, "                <new>", standard);
        return;
    }
    screen_.write(kStatusRow, kDeletedColumn, tables.isDeleted() ? "<Deleted>" : "         ", standard);
    std::string position = std::to_string(tables.recordNumber()) + "/" + std::to_string(count);
    position.resize(16, ' ');
    position += browser_->topHit() ? "<bof>" : "     ";
    screen_.write(kStatusRow, kPositionColumn, position, standard);
}

// --- Cell entry ---------------------------------------------------------------

void TableEditor::cellEntry() {
    table::WorkAreas& tables = context_.tables;
    RowBrowser& browser = *browser_;
    browser.clearTopHit();
    writeStatusLine();
    browser.bringUpToDate();

    const std::optional<table::Value> keyBefore = orderKey();
    const int position = browser.currentColumn() - 1;
    const table::FieldHandle field{position, tables.fields()[static_cast<size_t>(position)].name};
    table::Value value = tables.get(field);
    EntryList list;
    list.add(EntryField{screen_.cursorRow(), screen_.cursorColumn(),
                        EntryVariable([&value] { return value; }, [&value](const table::Value& v) { value = v; }),
                        field.name, "", {}});
    EntryOptions options;
    options.movesEndRead = true;
    options.insertIndicator = false;
    options.colours = &colours_;
    const screen::CursorGuard shapeKept(screen_);  // the browsing or appending shape comes back at the end
    const EntryResult result = list.read(context_, options);

    int furtherKey = 0;
    bool followed = false;
    // Esc writes nothing, even when a restart of the field (Ctrl+Home) kept what was typed.
    if (result.changed && result.lastKey != key::Esc) {
        if (appendMode_ && tables.eof()) tables.append();
        tables.put(field, value);
        if (!appendMode_ && keyBefore) {
            const std::optional<table::Value> keyAfter = orderKey();
            if (keyAfter && !table::sameValue(*keyBefore, *keyAfter)) {
                // The record has moved in the order: the cursor goes with it.
                followCurrentRecord();
                followed = true;
            }
        }
    }
    if (!followed) {
        browser.redrawCurrentRow();
        const int last = result.lastKey;
        if (last == key::PgDn) furtherKey = appendMode_ ? 0 : key::Down;
        else if (last == key::PgUp) furtherKey = appendMode_ ? 0 : key::Up;
        else if (last == key::Up || last == key::Down) furtherKey = last;
        else if (last == key::Enter || key::isCharacter(last)) furtherKey = key::Right;
    }
    if (appendMode_) {
        // The row read again first, so that the paint is not lost to the re-read.
        browser.bringUpToDate();
        paintCursorRow();
    }
    pendingKey_ = furtherKey;
}

std::optional<table::Value> TableEditor::orderKey() {
    if (!order_) return std::nullopt;
    table::WorkAreas& tables = context_.tables;
    try {
        return order_->evaluate([&tables](std::string_view field) { return tables.get(field); });
    } catch (const table::KeyExpressionTypeError&) {
        return std::nullopt;  // a key that cannot be computed is not followed
    }
}

// --- Following a record -------------------------------------------------------

void TableEditor::followCurrentRecord() {
    table::WorkAreas& tables = context_.tables;
    RowBrowser& browser = *browser_;
    const int remembered = tables.recordNumber();
    browser.redrawAll();
    browser.bringUpToDate();
    if (remembered > tables.recordCount()) return;
    while (tables.recordNumber() != remembered && !browser.topHit()) {
        browser.moveUp();
        browser.bringUpToDate();
    }
}

// --- Helpers ------------------------------------------------------------------

bool TableEditor::onStoredRecord() const { return !context_.tables.eof(); }

void TableEditor::paintCursorRow() {
    const int row = browser_->cursorRow();
    browser_->paint(row, row, 1, browser_->columnCount(), kNewRowColours);
}

void TableEditor::showCursor() {
    screen_.setCursorShape(screen::entryShape(context_.insertMode));
}

}  // namespace griv::dialogs
