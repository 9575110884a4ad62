#pragma once
// A tiny evaluator of key expression texts: "field->NAME", "+", Str(), StrZero()
// and Descend(), as the indexes of the system name them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/table/Value.h"

namespace griv::table {

using FieldReader = std::function<Value(std::string_view fieldName)>;

class KeyExpression {
public:
    // Parses the text; a text it cannot read gives an expression that is !valid().
    static KeyExpression parse(std::string_view text);
    bool valid() const { return root_ != nullptr; }
    const std::string& error() const { return error_; }
    // The key of the record that `readField` reads from.
    Value evaluate(const FieldReader& readField) const;

    struct Node;

private:
    std::shared_ptr<const Node> root_;
    std::string error_;
};

}  // namespace griv::table
