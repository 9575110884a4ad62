#pragma once
// Entry fields: an operation adds fields to its list, shows them, and reads the
// list until the director ends the read; afterwards the last key tells how.
//
// A field edits a text or a number through its variable. A number is shown under
// its picture ("99999": digits right-aligned, blanks in front); a number without
// picture under the picture of its own number text (width and decimals of its
// kind); a text unchanged, in a field as wide as the text. Fields are drawn
// without delimiters, in the unselected colour while they wait and in the
// enhanced colour while the cursor is in them.
//
// Typing overwrites or inserts after the context's insert mode, one setting for
// the whole run that Ins switches (writing "Ins" or three blanks at row 0,
// column 60). For the time of a read the cursor shows that mode, a block when
// inserting and an underline when overwriting; its shape is restored afterwards.
// Keys (codes of platform/keyboard/KeyCodes.h):
//   character keys      type into the field; a numeric field takes only digits and
//                       the signs (and "." when its picture has one), and its first
//                       character, while the cursor has not been moved, empties it;
//                       a character typed into the last position ends the read
//                       as Enter does
//   Enter, PgUp, PgDn,  assign what was typed, then test: the read ends when the
//   Ctrl+W              test holds, else it goes on in the field
//   Up, Down, Tab,      assign and test the same way, then start again on the
//   Shift+Tab,          previous, next or first field (with a single field: on the
//   Ctrl+Home           same one; the value that passed becomes the one Esc returns to)
//   Esc                 ends at once: the variable gets back its value of the last
//                       start on the field
//   Left, Right, Home, End, Ctrl+Left, Ctrl+Right   move by a character, to the
//                       ends of the field, by a word
//   Backspace, Del, Ctrl+T, Ctrl+Y, Ctrl+Backspace  delete left, under the cursor,
//                       the word to the right, the rest of the field, the word to the left
//   Ctrl+U              the variable gets back its value of the last start, shown again

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Number.h"
#include "platform/screen/Colour.h"
#include "platform/table/Value.h"

namespace griv {
struct Context;
}

namespace griv::dialogs {

// Read and write access to the variable a field edits. The variable must outlive
// the read; its kind (text or number) must not change while the field is listed.
class EntryVariable {
public:
    EntryVariable(std::string& text);        // NOLINT: a text variable stands for its access
    EntryVariable(runtime::Number& number);  // NOLINT
    EntryVariable(std::function<table::Value()> read, std::function<void(const table::Value&)> write)
        : read_(std::move(read)), write_(std::move(write)) {}

    table::Value get() const { return read_(); }
    void set(const table::Value& value) const { write_(value); }

private:
    std::function<table::Value()> read_;
    std::function<void(const table::Value&)> write_;
};

struct EntryField {
    int row = 0;
    int column = 0;
    EntryVariable variable;
    std::string name;              // the variable's name
    std::string picture;           // numbers only: "9" digit places, "," and "." shown as they stand
    std::function<bool()> valid;   // evaluated when the read is to end; none: always valid
};

struct EntryOptions {
    // The table editor's cell entry: Up, Down, Tab and Shift+Tab end the read
    // (after the assignment and the test) instead of starting it again.
    bool movesEndRead = false;
    // Ins writes "Ins" or three blanks at row 0, column 60.
    bool insertIndicator = true;
    // Colours of the fields (unselected and enhanced slots); none: the screen's current colours.
    const screen::ColourSet* colours = nullptr;
};

struct EntryResult {
    int lastKey = 0;       // the key that ended the read (a character typed into the last position included)
    bool changed = false;  // a variable ends the read holding another value than at its start
};

class EntryList {
public:
    void add(EntryField field) { fields_.push_back(std::move(field)); }
    void clear() { fields_.clear(); }
    bool empty() const { return fields_.empty(); }
    size_t size() const { return fields_.size(); }

    // Draws every field with its variable's value in the unselected colour.
    void show(Context& context) const;
    // Reads the fields from the first until the read ends. An empty list ends at once.
    EntryResult read(Context& context, const EntryOptions& options = {});

private:
    std::vector<EntryField> fields_;
};

// The field's text for a value: a number under the picture (or its own), a text unchanged.
std::string entryText(const table::Value& value, const std::string& picture);

}  // namespace griv::dialogs
