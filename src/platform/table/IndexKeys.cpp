/*
 * Builds index keys: the Str, StrZero and Descend functions an index expression may call, the key
 * shape taken from the phantom record's key, and the fixed-length bytes each key is stored as.
 * Comparing those stored bytes in order gives the index order.
 */
#include "platform/table/IndexKeys.h"

#include <algorithm>

#include "platform/runtime/Text.h"

namespace griv::table {

std::string numberKey(const runtime::Number& n) { return runtime::numberText(n); }

std::string zeroFilledKey(const runtime::Number& n) { return runtime::zeroFilledNumberText(n); }

std::string descendingKey(std::string_view text) {
    std::string result(text);
    // Example: 'A' (65) becomes 191 and 'B' (66) becomes 190, so B sorts before A.
    for (char& c : result) c = static_cast<char>(256 - static_cast<unsigned char>(c));  // 0 stays 0 mod 256
    return result;
}

KeyShape keyShapeOf(const Value& phantomKey) {
    KeyShape shape;
    if (isText(phantomKey)) {
        shape.length = std::min(static_cast<int>(asText(phantomKey).size()), kMaximumKeyLength);
    } else {
        const runtime::Number& n = asNumber(phantomKey);
        shape.numeric = true;
        // A number key's length is the length of its number text, capped like a text key's length.
        shape.length = std::min(static_cast<int>(runtime::numberText(n).size()), kMaximumKeyLength);
        shape.decimals = n.decimals;
    }
    return shape;
}

namespace {

// Zero-filled number text in the key length; a negative number's text is remapped
// byte by byte so that it sorts below every non-negative key and larger magnitudes
// sort lower.
std::string storedNumberKey(const runtime::Number& n, const KeyShape& shape) {
    // Putting the number into the shape's width and decimals makes every number key the same
    // length.
    runtime::Number inShape = runtime::Number::field(n.value, shape.length, shape.decimals);
    std::string text = runtime::zeroFilledNumberText(inShape);
    // Example: if the zero-filled text is "-05", it becomes "0" followed by bytes 44 and 39. "-03"
    // becomes "0", 44, 41, so -5 sorts before -3, and both sort below a key whose second byte is a
    // digit.
    if (!text.empty() && text[0] == '-') {
        text[0] = '0';
        for (size_t i = 1; i < text.size(); ++i) {
            if (text[i] >= '0' && text[i] <= '9') text[i] = static_cast<char>(92 - text[i]);
        }
    }
    return text;
}

}  // namespace

std::string storedKey(const Value& key, const KeyShape& shape) {
    // A negative shape length is treated as 0.
    const size_t length = static_cast<size_t>(std::max(shape.length, 0));
    if (shape.numeric) {
        if (!isText(key)) return storedNumberKey(asNumber(key), shape);
        return runtime::padded(asText(key), length);
    }
    if (isText(key)) return runtime::padded(asText(key), length);
    return runtime::padded(runtime::numberText(asNumber(key)), length);
}

}  // namespace griv::table
