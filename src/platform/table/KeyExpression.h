#pragma once
// A tiny evaluator of key expression texts: "field->NAME", "+", Str(), StrZero()
// and Descend(), as the indexes of the system name them.
//
//   expression := term { "+" term }          "+" joins texts
//   term       := "field" "->" name          the field's value (names in any case)
//              |  function "(" expression { "," expression } ")"
//              |  number                     a literal, with its own decimals
//   function   := Str | StrZero | Descend    (any case)
//
// Str and StrZero take one number; Descend takes a text and ignores (never
// evaluates) the arguments after its first. Blanks, tabs, CR and LF may stand
// between any two tokens.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/table/Value.h"

namespace griv::table {

// Reads a field of the current record; the name comes in upper case.
using FieldReader = std::function<Value(std::string_view fieldName)>;

// A well-formed text applied to values of the wrong type (Str of a text, Descend of
// a number, a text joined to a number); the system's own keys never meet it.
struct KeyExpressionTypeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class KeyExpression {
public:
    // Parses the text; a text it cannot read gives an expression that is !valid(),
    // whose error() says what and where.
    static KeyExpression parse(std::string_view text);
    bool valid() const { return root_ != nullptr; }
    const std::string& error() const { return error_; }
    // The key of the record that `readField` reads from. Throws KeyExpressionTypeError
    // on a type mismatch, std::logic_error when the expression is not valid().
    Value evaluate(const FieldReader& readField) const;

    struct Node;

private:
    std::shared_ptr<const Node> root_;
    std::string error_;
};

}  // namespace griv::table
