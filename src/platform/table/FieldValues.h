#pragma once
// Field values in the bytes of a record: a C field is its text blank-filled to
// the width; an N field is its number text right-aligned in the width.

#include <string_view>

#include "platform/table/Value.h"
#include "platform/table/WorkAreas.h"

namespace griv::table {

// The value of a field from its bytes: a C field's text with its trailing blanks,
// an N field's number carrying the field's width and decimals (blanks read 0).
Value readField(const Field& field, const char* bytes);

// The number that a field's text spells: leading blanks skipped, an optional
// sign, digits, a point and digits; it stops at anything else (asterisks read 0).
double numberFromText(std::string_view text);

// Stores a text, cut or filled with blanks to the width, bytes as they are.
void storeText(char* bytes, int width, std::string_view text);

// Stores a number rounded half away from zero to the decimals; false when its
// text does not fit, and then the field holds "*" in its whole width.
bool storeNumber(char* bytes, int width, int decimals, double value);

}  // namespace griv::table
