#pragma once
// Key functions of index expressions, and the bytes a key takes in an index.

#include <string>
#include <string_view>

#include "platform/table/Value.h"

namespace griv::table {

// Str(): the number text of a value in its own width and decimals.
std::string numberKey(const runtime::Number& n);
// StrZero(): the number text with every leading blank turned to "0", a minus sign first.
std::string zeroFilledKey(const runtime::Number& n);
// Descend(): every byte b becomes (256 - b) mod 256, so byte order reverses.
std::string descendingKey(std::string_view text);

// The longest key an index holds; a longer text key is cut to it.
inline constexpr int kMaximumKeyLength = 256;

// Type, length and decimals of an index's keys, fixed from the phantom record's key.
struct KeyShape {
    bool numeric = false;
    int length = 0;    // text: the text's length (at most 256); number: its number text's length
    int decimals = 0;  // number keys only
};
KeyShape keyShapeOf(const Value& phantomKey);

// The key as stored in the index, exactly shape.length bytes: a text cut or filled
// with blanks; a number as its zero-filled text, negatives remapped (the minus
// becomes "0", each digit d the byte 92 - d) so that they sort below the others.
// A key of the other type than the shape's (never among the system's keys) is
// stored by the shape's rule from its number text or its bytes.
std::string storedKey(const Value& key, const KeyShape& shape);

}  // namespace griv::table
