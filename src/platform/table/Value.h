#pragma once
// Field values and keys: a text (bytes, fixed width for a C field) or a number
// carrying its kind.

#include <string>
#include <variant>

#include "platform/runtime/Number.h"

namespace griv::table {

using Value = std::variant<std::string, runtime::Number>;

inline bool isText(const Value& v) { return std::holds_alternative<std::string>(v); }
inline const std::string& asText(const Value& v) { return std::get<std::string>(v); }
inline const runtime::Number& asNumber(const Value& v) { return std::get<runtime::Number>(v); }

// The same text, byte for byte, or the same number whatever its kind.
inline bool sameValue(const Value& a, const Value& b) {
    if (isText(a) != isText(b)) return false;
    if (isText(a)) return asText(a) == asText(b);
    return asNumber(a).value == asNumber(b).value;
}

}  // namespace griv::table
