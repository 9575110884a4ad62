/*
 * Parses and evaluates index key expressions. tokens splits the text into names, numbers, "->",
 * brackets, commas and plus signs, and always ends with an End token. Parser builds a tree of
 * shared Nodes by recursive descent and keeps only its first error. evaluate walks that tree,
 * reads fields through the caller's reader, and throws KeyExpressionTypeError where a value has
 * the wrong type. A valid expression is one or more terms joined by "+". Each term is a number,
 * field->name, or Str, StrZero or Descend applied to an expression in brackets.
 */
#include "platform/table/KeyExpression.h"

#include <cstdlib>
#include <vector>

#include "platform/runtime/Text.h"
#include "platform/table/IndexKeys.h"

namespace griv::table {

enum class NodeKind { Field, Literal, Join, NumberText, ZeroFilled, Descending };

struct KeyExpression::Node {
    NodeKind kind = NodeKind::Literal;
    std::string fieldName;                          // Field: upper case
    runtime::Number literal;                        // Literal
    std::vector<std::shared_ptr<const Node>> parts; // Join: the texts; functions: the first argument only
};

namespace {

using Node = KeyExpression::Node;
using NodePointer = std::shared_ptr<const Node>;

enum class TokenKind { Name, Number, Arrow, Open, Close, Comma, Plus, End, Unknown };

// A token's text points into the parsed text, so that text must outlive the tokens; parse keeps
// both within one call.
struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view text;
    size_t position = 0;  // from 1, for messages
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<Token> tokens(std::string_view text) {
    std::vector<Token> result;
    size_t i = 0;
    while (true) {
        while (i < text.size() && isBlank(text[i])) ++i;
        Token token;
        // The End token carries the position just past the text, so "unexpected end" points after
        // the last character.
        token.position = i + 1;
        if (i == text.size()) {
            result.push_back(token);
            return result;
        }
        const size_t start = i;
        const char c = text[i];
        // A name starts with a letter or an underscore and may continue with digits.
        if (isLetter(c)) {
            while (i < text.size() && (isLetter(text[i]) || isDigit(text[i]))) ++i;
            token.kind = TokenKind::Name;
        } else if (isDigit(c) || (c == '.' && i + 1 < text.size() && isDigit(text[i + 1]))) {
            while (i < text.size() && isDigit(text[i])) ++i;
            // A number may begin with a point (".5") or end with one ("5."), but it takes at most
            // one point.
            if (i < text.size() && text[i] == '.') {
                ++i;
                while (i < text.size() && isDigit(text[i])) ++i;
            }
            token.kind = TokenKind::Number;
        } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '>') {
            i += 2;
            token.kind = TokenKind::Arrow;
        } else {
            // Any other character becomes a token of its own. A lone "-" is Unknown, and the
            // parser refuses it wherever it appears.
            ++i;
            switch (c) {
                case '(': token.kind = TokenKind::Open; break;
                case ')': token.kind = TokenKind::Close; break;
                case ',': token.kind = TokenKind::Comma; break;
                case '+': token.kind = TokenKind::Plus; break;
                default: token.kind = TokenKind::Unknown; break;
            }
        }
        token.text = text.substr(start, i - start);
        result.push_back(token);
    }
}

// A literal such as 0.5 carries its own decimals, as a computed number.
runtime::Number literalNumber(std::string_view text) {
    const std::string digits(text);
    const auto point = digits.find('.');
    // Example: "0.50" gives 2 decimals, while "5." gives 0 because nothing follows the point.
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(digits.size() - point - 1);
    return runtime::Number::withDecimals(std::strtod(digits.c_str(), nullptr), decimals);
}

class Parser {
public:
    explicit Parser(std::string_view text) : tokens_(tokens(text)) {}

    NodePointer parseAll() {
        NodePointer root = expression(0);
        // A valid start followed by more tokens is refused, so "field->A field->B" fails at the
        // second "field".
        if (root && current().kind != TokenKind::End) return fail("unexpected \"" + std::string(current().text) + "\"");
        return root;
    }
    const std::string& error() const { return error_; }

private:
    // Nesting deeper than this is refused rather than risking the stack.
    static constexpr int kDeepestNesting = 64;

    const Token& current() const { return tokens_[next_]; }
    // advance never moves past the End token, so current() always has a token to return.
    void advance() {
        if (current().kind != TokenKind::End) ++next_;
    }

    NodePointer fail(std::string message) {
        // Only the first failure is kept. Later calls made while unwinding return null and leave
        // the message as it is.
        if (error_.empty()) error_ = message + " at position " + std::to_string(current().position);
        return nullptr;
    }

    bool expect(TokenKind kind, const char* what) {
        if (current().kind != kind) {
            fail(std::string("expected ") + what);
            return false;
        }
        advance();
        return true;
    }

    NodePointer expression(int depth) {
        // Depth rises only inside a function's brackets, so this limits how deeply calls nest, not
        // how long a "+" chain is.
        if (depth > kDeepestNesting) return fail("nesting too deep");
        NodePointer first = term(depth);
        // A single term is returned as it is, without a Join node around it.
        if (!first || current().kind != TokenKind::Plus) return first;
        auto join = std::make_shared<Node>();
        join->kind = NodeKind::Join;
        join->parts.push_back(first);
        while (current().kind == TokenKind::Plus) {
            advance();
            NodePointer part = term(depth);
            if (!part) return nullptr;
            join->parts.push_back(part);
        }
        return join;
    }

    NodePointer term(int depth) {
        const Token token = current();
        if (token.kind == TokenKind::Number) {
            advance();
            auto node = std::make_shared<Node>();
            node->kind = NodeKind::Literal;
            node->literal = literalNumber(token.text);
            return node;
        }
        if (token.kind != TokenKind::Name) {
            return fail(token.kind == TokenKind::End ? "unexpected end" : "unexpected \"" + std::string(token.text) + "\"");
        }
        const std::string name = runtime::upperCase(token.text);
        // Names are matched in any case. Only these four names are accepted, so a bare field name
        // must be written in the field-> form.
        if (name != "FIELD" && name != "STR" && name != "STRZERO" && name != "DESCEND") {
            return fail("unknown name \"" + std::string(token.text) + "\"");
        }
        advance();
        if (name == "FIELD") return field();
        if (name == "STR") return call(NodeKind::NumberText, false, depth);
        if (name == "STRZERO") return call(NodeKind::ZeroFilled, false, depth);
        return call(NodeKind::Descending, true, depth);
    }

    NodePointer field() {
        if (!expect(TokenKind::Arrow, "\"->\" after \"field\"")) return nullptr;
        // The field name is upper-cased as written and is not checked against any table here.
        if (current().kind != TokenKind::Name) return fail("expected a field name");
        auto node = std::make_shared<Node>();
        node->kind = NodeKind::Field;
        node->fieldName = runtime::upperCase(current().text);
        advance();
        return node;
    }

    // The arguments after the first are parsed (they must be well formed) and dropped.
    NodePointer call(NodeKind kind, bool extraArgumentsIgnored, int depth) {
        if (!expect(TokenKind::Open, "\"(\"")) return nullptr;
        NodePointer argument = expression(depth + 1);
        if (!argument) return nullptr;
        while (current().kind == TokenKind::Comma) {
            // Only Descend accepts extra arguments; Str and StrZero fail at the first comma.
            if (!extraArgumentsIgnored) return fail("this function takes one argument");
            advance();
            if (!expression(depth + 1)) return nullptr;
        }
        if (!expect(TokenKind::Close, "\")\"")) return nullptr;
        auto node = std::make_shared<Node>();
        node->kind = kind;
        node->parts.push_back(argument);
        return node;
    }

    std::vector<Token> tokens_;
    size_t next_ = 0;
    std::string error_;
};

const runtime::Number& numberArgument(const Value& value, const char* function) {
    // Types are checked only during evaluation, because the tree holds no types for its fields.
    if (isText(value)) throw KeyExpressionTypeError(std::string(function) + " needs a number");
    return asNumber(value);
}

// Arguments are evaluated before the node that uses them, so a failing part throws before any
// later part is read.
Value evaluateNode(const Node& node, const FieldReader& readField) {
    switch (node.kind) {
        case NodeKind::Field: return readField(node.fieldName);
        case NodeKind::Literal: return node.literal;
        case NodeKind::NumberText: return numberKey(numberArgument(evaluateNode(*node.parts[0], readField), "Str"));
        case NodeKind::ZeroFilled:
            return zeroFilledKey(numberArgument(evaluateNode(*node.parts[0], readField), "StrZero"));
        case NodeKind::Descending: {
            const Value argument = evaluateNode(*node.parts[0], readField);
            if (!isText(argument)) throw KeyExpressionTypeError("Descend needs a text");
            return descendingKey(asText(argument));
        }
        case NodeKind::Join: {
            std::string joined;
            for (const auto& part : node.parts) {
                const Value value = evaluateNode(*part, readField);
                // "+" joins texts only. A number part, including a literal, throws instead of
                // being added.
                if (!isText(value)) throw KeyExpressionTypeError("\"+\" joins texts only");
                joined += asText(value);
            }
            return joined;
        }
    }
    return std::string();
}

}  // namespace

KeyExpression KeyExpression::parse(std::string_view text) {
    Parser parser(text);
    KeyExpression expression;
    expression.root_ = parser.parseAll();
    // An expression that fails to parse has a null root and keeps the parser's message, and
    // evaluate refuses it.
    if (!expression.root_) expression.error_ = parser.error();
    return expression;
}

Value KeyExpression::evaluate(const FieldReader& readField) const {
    // Evaluating an expression that did not parse throws logic_error rather than a key type error.
    if (!root_) throw std::logic_error("key expression not valid: " + error_);
    return evaluateNode(*root_, readField);
}

}  // namespace griv::table
