#include "platform/dialogs/EntryField.h"

#include <algorithm>
#include <cmath>

#include "platform/Context.h"
#include "platform/keyboard/KeyCodes.h"
#include "platform/screen/CursorGuard.h"
#include "platform/table/FieldValues.h"

namespace griv::dialogs {
namespace {

constexpr int kIndicatorRow = 0;
constexpr int kIndicatorColumn = 60;

// The picture a number is edited under: the given one, or that of its own number
// text (its integer places, a point and its decimals).
std::string numberPicture(const runtime::Number& number, const std::string& picture) {
    if (!picture.empty()) return picture;
    const int width = static_cast<int>(runtime::numberText(number).size());
    if (number.decimals <= 0) return std::string(static_cast<size_t>(width), '9');
    const int integerPlaces = width - number.decimals - 1;
    return std::string(static_cast<size_t>(integerPlaces > 0 ? integerPlaces : 0), '9') + "." +
           std::string(static_cast<size_t>(number.decimals), '9');
}

// The edit state of the field the cursor is in.
class Editor {
public:
    Editor(const EntryField& field) : field_(field) { restart(); }

    int width() const { return static_cast<int>(text_.size()); }
    const std::string& text() const { return text_; }
    int position() const { return position_; }
    bool typed() const { return typed_; }

    // Back to the variable's value, cursor on the first position; a numeric field
    // empties itself again at the next character.
    void restart() {
        const table::Value value = field_.variable.get();
        numeric_ = !table::isText(value);
        picture_ = numeric_ ? numberPicture(table::asNumber(value), field_.picture) : std::string();
        text_ = entryText(value, picture_);
        editable_.assign(text_.size(), true);
        if (numeric_) {
            for (size_t i = 0; i < picture_.size(); ++i) editable_[i] = picture_[i] == '9';
        }
        position_ = first();
        emptyOnType_ = numeric_;
        typed_ = false;
    }

    // The typed content as a value of the variable's kind.
    table::Value content() const {
        if (!numeric_) return text_;
        runtime::Number number = table::asNumber(field_.variable.get());
        number.value = parsedNumber();
        return number;
    }

    // A character key. Returns true when it was typed into the last position.
    bool type(int code) {
        const char c = static_cast<char>(code);
        if (numeric_) {
            const bool digitOrSign = (c >= '0' && c <= '9') || c == '+' || c == '-';
            const auto point = picture_.find('.');
            if (c == '.' && point != std::string::npos) {
                if (emptyOnType_) blankAll();
                alignIntegerPart(static_cast<int>(point));
                typed_ = true;
                emptyOnType_ = false;
                const int next = nextEditable(static_cast<int>(point));
                if (next >= 0) position_ = next;
                return false;
            }
            if (!digitOrSign) return false;  // refused, nothing changes
            if (emptyOnType_) {
                blankAll();
                position_ = first();
            }
        }
        if (position_ < 0) return false;
        if (insertMode_ != nullptr && *insertMode_) {
            // Inserting pushes the rest of the segment right. A character that would
            // be pushed out of the field is not given up silently: the key is refused.
            const int end = segmentEnd(position_);
            if (end != position_ && text_[static_cast<size_t>(end)] != ' ') return false;
            for (int i = end; i > position_; --i) text_[static_cast<size_t>(i)] = text_[static_cast<size_t>(i - 1)];
        }
        text_[static_cast<size_t>(position_)] = c;
        typed_ = true;
        emptyOnType_ = false;
        const int next = nextEditable(position_);
        if (next < 0) return true;
        position_ = next;
        return false;
    }

    void left() { moveTo(previousEditable(position_)); }
    void right() { moveTo(nextEditable(position_)); }
    void home() { moveTo(first()); }
    void end() { moveTo(last()); }
    void wordLeft() { moveTo(wordStartLeft()); }
    void wordRight() {
        int i = position_;
        while (i >= 0 && text_[static_cast<size_t>(i)] != ' ') i = nextEditable(i);
        while (i >= 0 && text_[static_cast<size_t>(i)] == ' ') i = nextEditable(i);
        // no further word: to the last position
        moveTo(i >= 0 ? i : last());
    }

    void backspace() {
        const int previous = previousEditable(position_);
        emptyOnType_ = false;
        if (previous < 0) return;
        position_ = previous;
        deleteAt(position_, 1);
    }
    void deleteUnder() {
        emptyOnType_ = false;
        deleteAt(position_, 1);
    }
    // The word from the cursor on and the blanks after it.
    void deleteWordRight() {
        emptyOnType_ = false;
        int count = 0;
        int i = position_;
        while (i >= 0 && text_[static_cast<size_t>(i)] != ' ') i = nextEditable(i), ++count;
        while (i >= 0 && text_[static_cast<size_t>(i)] == ' ') i = nextEditable(i), ++count;
        deleteAt(position_, count);
    }
    void deleteRest() {
        emptyOnType_ = false;
        for (int i = position_; i >= 0; i = nextEditable(i)) text_[static_cast<size_t>(i)] = ' ';
        typed_ = true;
    }
    // From the start of the word on the left up to the cursor.
    void deleteWordLeft() {
        emptyOnType_ = false;
        const int start = wordStartLeft();
        if (start < 0 || start >= position_) return;
        int count = 0;
        for (int i = start; i >= 0 && i < position_; i = nextEditable(i)) ++count;
        position_ = start;
        deleteAt(start, count);
    }

    void useInsertMode(const bool* insertMode) { insertMode_ = insertMode; }

private:
    int first() const { return nextEditable(-1); }
    int last() const {
        for (int i = width() - 1; i >= 0; --i) {
            if (editable_[static_cast<size_t>(i)]) return i;
        }
        return -1;
    }
    int nextEditable(int from) const {
        for (int i = from + 1; i < width(); ++i) {
            if (editable_[static_cast<size_t>(i)]) return i;
        }
        return -1;
    }
    int previousEditable(int from) const {
        for (int i = from - 1; i >= 0; --i) {
            if (editable_[static_cast<size_t>(i)]) return i;
        }
        return -1;
    }
    // The last position of the run of editable positions that holds `at`.
    int segmentEnd(int at) const {
        int end = at;
        while (end + 1 < width() && editable_[static_cast<size_t>(end + 1)]) ++end;
        return end;
    }
    // Start of the word left of the cursor: blanks passed over first, then the word.
    int wordStartLeft() const {
        int i = previousEditable(position_);
        while (i >= 0 && text_[static_cast<size_t>(i)] == ' ') i = previousEditable(i);
        if (i < 0) return first();
        while (previousEditable(i) >= 0 && text_[static_cast<size_t>(previousEditable(i))] != ' ') i = previousEditable(i);
        return i;
    }
    void moveTo(int target) {
        emptyOnType_ = false;  // after a move the next character no longer empties the field
        if (target >= 0) position_ = target;
    }
    // Deletes `count` characters at `at`; the rest of the segment closes up, blanks at its end.
    void deleteAt(int at, int count) {
        if (at < 0 || count <= 0) return;
        const int end = segmentEnd(at);
        for (int n = 0; n < count; ++n) {
            for (int i = at; i < end; ++i) text_[static_cast<size_t>(i)] = text_[static_cast<size_t>(i + 1)];
            text_[static_cast<size_t>(end)] = ' ';
        }
        typed_ = true;
    }
    void blankAll() {
        for (int i = 0; i < width(); ++i) {
            if (editable_[static_cast<size_t>(i)]) text_[static_cast<size_t>(i)] = ' ';
        }
    }
    // "." in a numeric field: what was typed before the point moves right up to it.
    void alignIntegerPart(int point) {
        std::string characters;
        for (int i = 0; i < point; ++i) {
            if (editable_[static_cast<size_t>(i)] && text_[static_cast<size_t>(i)] != ' ') characters += text_[static_cast<size_t>(i)];
        }
        for (int i = point - 1; i >= 0; --i) {
            if (!editable_[static_cast<size_t>(i)]) continue;
            if (characters.empty()) {
                text_[static_cast<size_t>(i)] = ' ';
            } else {
                text_[static_cast<size_t>(i)] = characters.back();
                characters.pop_back();
            }
        }
    }
    // The number the user sees in the field. Blanks are places left unfilled and
    // are passed over wherever they stand; every sign before the first digit
    // counts, and a "-" among them makes the value negative; digits and one point
    // follow, read as an N field's text is, up to the first other character (a
    // sign after a digit, a second point). The "," places of the picture only
    // group the digits. A zero is never negative.
    double parsedNumber() const {
        std::string number;
        bool negative = false;
        for (size_t i = 0; i < text_.size(); ++i) {
            if (i < picture_.size() && picture_[i] == ',') continue;
            const char c = text_[i];
            if (c == ' ') continue;
            if (number.empty() && (c == '-' || c == '+')) {
                negative = negative || c == '-';
                continue;
            }
            number += c;
        }
        const double value = table::numberFromText(number);
        return negative && value != 0.0 ? -value : value;
    }

    const EntryField& field_;
    bool numeric_ = false;
    std::string picture_;
    std::string text_;
    std::vector<bool> editable_;  // false for the "," and "." places of a picture
    int position_ = 0;            // -1 only in a field without a place to type
    bool emptyOnType_ = false;    // a numeric field empties itself at the next character
    bool typed_ = false;          // something was typed or deleted since the last start
    const bool* insertMode_ = nullptr;
};

// Where the read goes on once the cursor leaves a field.
enum class Outcome { Stay, Restart, Previous, Next, First, EndRead };

// Up, Down, Tab, Shift+Tab and Ctrl+Home: the keys that go on to another field, or
// start the same one again.
bool movesToAField(int code) {
    return code == key::Up || code == key::Down || code == key::Tab || code == key::ShiftTab || code == key::CtrlHome;
}

// The keys that assign what was typed and test it before the field is left.
bool leavesField(int code) {
    return movesToAField(code) || code == key::Enter || code == key::PgUp || code == key::PgDn ||
           code == key::CtrlEnd;  // Ctrl+W
}

// One read of a list of fields, from the first until the read ends.
class ListRead {
public:
    ListRead(Context& context, const std::vector<EntryField>& fields, const EntryOptions& options)
        : context_(context),
          screen_(context.screen()),
          fields_(fields),
          options_(options),
          colours_(options.colours != nullptr ? *options.colours : screen_.colours) {
        for (const EntryField& field : fields_) valuesAtStart_.push_back(field.variable.get());
    }

    EntryResult run() {
        // The cursor shows the insert mode for the time of the read.
        const screen::CursorGuard shapeKept(screen_, screen::entryShape(context_.insertMode));
        for (bool done = false; !done;) {
            switch (readField()) {
                case Outcome::Previous: --current_; break;
                case Outcome::Next: ++current_; break;
                case Outcome::First: current_ = 0; break;
                case Outcome::EndRead: done = true; break;
                default: break;  // Restart: the same field again
            }
        }
        result_.changed = anyValueChanged();
        return result_;
    }

private:
    bool hasNext() const { return current_ + 1 < fields_.size(); }

    // The keys of the current field, from its start until the cursor leaves it; the
    // field then shows its variable's value in the unselected colour.
    Outcome readField() {
        const EntryField& field = fields_[current_];
        const table::Value startValue = field.variable.get();  // what Esc and Ctrl+U return to
        Editor editor(field);
        editor.useInsertMode(&context_.insertMode);
        // A field without width has nothing to type into: it is passed over.
        Outcome outcome = editor.width() == 0 ? (hasNext() ? Outcome::Next : Outcome::EndRead) : Outcome::Stay;
        while (outcome == Outcome::Stay) {
            screen_.write(field.row, field.column, editor.text(), colours_.enhanced());
            screen_.setCursor(field.row, field.column + std::max(editor.position(), 0));
            outcome = handleKey(field, editor, startValue, context_.console.readKey());
        }
        screen_.write(field.row, field.column, entryText(field.variable.get(), field.picture), colours_.unselected());
        return outcome;
    }

    Outcome handleKey(const EntryField& field, Editor& editor, const table::Value& startValue, int code) {
        if (key::isCharacter(code)) {
            // A character typed into the last position ends the read as Enter does.
            if (!editor.type(code)) return Outcome::Stay;
            result_.lastKey = code;
            return leaveField(field, editor, key::Enter);
        }
        result_.lastKey = code;
        if (leavesField(code)) return leaveField(field, editor, code);
        if (code == key::Esc) {
            field.variable.set(startValue);
            return Outcome::EndRead;
        }
        edit(field, editor, startValue, code);
        return Outcome::Stay;
    }

    // Assigns what was typed and tests it: a failed test keeps the read in the field.
    Outcome leaveField(const EntryField& field, Editor& editor, int ending) {
        if (editor.typed()) field.variable.set(editor.content());
        if (field.valid && !field.valid()) {
            editor.restart();  // shows the variable's value again, cursor on the first position
            return Outcome::Stay;
        }
        return destination(ending);
    }

    // Enter goes on to the next field while there is one, and the moves to the
    // previous, next or first field (or start the same one again); the other keys,
    // and the moves when they end the read, end it.
    Outcome destination(int ending) const {
        if (!movesToAField(ending) || (options_.movesEndRead && ending != key::CtrlHome)) {
            return ending == key::Enter && hasNext() ? Outcome::Next : Outcome::EndRead;
        }
        if (ending == key::Up || ending == key::ShiftTab) return current_ > 0 ? Outcome::Previous : Outcome::Restart;
        if (ending == key::CtrlHome) return current_ > 0 ? Outcome::First : Outcome::Restart;
        return hasNext() ? Outcome::Next : Outcome::Restart;
    }

    // The keys that edit inside the field, and Ins.
    void edit(const EntryField& field, Editor& editor, const table::Value& startValue, int code) {
        switch (code) {
            case key::Ins: toggleInsertMode(); break;
            case key::Left: editor.left(); break;
            case key::Right: editor.right(); break;
            case key::Home: editor.home(); break;
            case key::End: editor.end(); break;
            case key::CtrlLeft: editor.wordLeft(); break;
            case key::CtrlRight: editor.wordRight(); break;
            case key::Backspace: editor.backspace(); break;
            case key::Del: editor.deleteUnder(); break;
            case key::CtrlT: editor.deleteWordRight(); break;
            case key::CtrlY: editor.deleteRest(); break;
            case key::CtrlBackspace: editor.deleteWordLeft(); break;
            case key::CtrlU:
                // Undo: the value of the last start, shown again; the cursor stays in
                // the field, on its first position, as after a start.
                field.variable.set(startValue);
                editor.restart();
                break;
            default: break;  // no other key acts in an entry field
        }
    }

    void toggleInsertMode() {
        context_.insertMode = !context_.insertMode;
        if (options_.insertIndicator) screen_.write(kIndicatorRow, kIndicatorColumn, context_.insertMode ? "Ins" : "   ");
        screen_.setCursorShape(screen::entryShape(context_.insertMode));
    }

    bool anyValueChanged() const {
        for (size_t f = 0; f < fields_.size(); ++f) {
            if (!table::sameValue(fields_[f].variable.get(), valuesAtStart_[f])) return true;
        }
        return false;
    }

    Context& context_;
    screen::Screen& screen_;
    const std::vector<EntryField>& fields_;
    const EntryOptions& options_;
    const screen::ColourSet& colours_;
    std::vector<table::Value> valuesAtStart_;  // a change is a value that ends other than it began
    size_t current_ = 0;                       // the field the cursor is in
    EntryResult result_;
};

}  // namespace

EntryVariable::EntryVariable(std::string& text)
    : read_([&text] { return table::Value(text); }), write_([&text](const table::Value& v) { text = table::asText(v); }) {}

EntryVariable::EntryVariable(runtime::Number& number)
    : read_([&number] { return table::Value(number); }),
      write_([&number](const table::Value& v) { number = table::asNumber(v); }) {}

std::string entryText(const table::Value& value, const std::string& picture) {
    if (table::isText(value)) return table::asText(value);
    const runtime::Number& number = table::asNumber(value);
    return runtime::pictureText(number.value, numberPicture(number, picture));
}

void EntryList::show(Context& context) const {
    screen::Screen& screen = context.screen();
    for (const EntryField& field : fields_) {
        screen.write(field.row, field.column, entryText(field.variable.get(), field.picture), screen.colours.unselected());
    }
}

EntryResult EntryList::read(Context& context, const EntryOptions& options) {
    GRIV_FRAME(context, "ENTRYFIELD");
    if (fields_.empty()) return {};
    return ListRead(context, fields_, options).run();
}

}  // namespace griv::dialogs
