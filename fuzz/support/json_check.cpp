/*
 * Checks a text against the JSON grammar in one forward pass, building no values. A single
 * position, at_, is shared by the reading methods: each starts on the first character of its
 * construct and leaves at_ just behind it on success. The character under at_ alone decides which
 * method reads a value, and objects and arrays call back into value for their contents. The first
 * failure is handed up unchanged through every caller, so its byte number is where reading
 * stopped.
 */
#include "json_check.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace fuzzing {

namespace {

// Bounds the recursion, so hostile nesting cannot exhaust the stack. The document is read at level
// 0 and each container reads its contents one level higher: 64 nested arrays pass when the
// innermost is empty, but a value inside that one would be at level 64 and fails.
constexpr int kMostLevels = 64;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A recursive-descent reader that only says whether the text is JSON.
class StrictReader {
  public:
    explicit StrictReader(std::string_view text) : text_(text) {}

    Problem document() {
        skipBlanks();
        // A Problem converts to true when it holds a failure, so this returns on error and goes on
        // otherwise.
        if (Problem p = value(0)) return p;
        skipBlanks();
        if (at_ != text_.size()) return failure("text after the document");
        return std::nullopt;
    }

  private:
    Problem failure(const std::string& what) const {
        return "not JSON at byte " + std::to_string(at_) + ": " + what;
    }
    bool atEnd() const { return at_ >= text_.size(); }
    // The NUL given at the end matches no character the grammar looks for, so callers can compare
    // without testing for the end first. An empty document thus reaches number and fails for want
    // of a digit.
    char peek() const { return atEnd() ? '\0' : text_[at_]; }

    void skipBlanks() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) {
            ++at_;
        }
    }

    Problem value(int level) {
        if (level >= kMostLevels) return failure("nested too deep");
        switch (peek()) {
            case '{':
                return object(level + 1);
            case '[':
                return array(level + 1);
            case '"':
                return string(nullptr);
            case 't':
                return literal("true");
            case 'f':
                return literal("false");
            case 'n':
                return literal("null");
            default:
                return number();
        }
    }

    Problem literal(std::string_view word) {
        // substr shortens itself at the end of the text, so a cut-off "tru" compares unequal and
        // is never read past.
        if (text_.substr(at_, word.size()) != word) return failure("an unknown word");
        at_ += word.size();
        return std::nullopt;
    }

    Problem digits() {
        if (!isDigit(peek())) return failure("a digit is missing");
        while (isDigit(peek())) ++at_;
        return std::nullopt;
    }

    Problem number() {
        if (peek() == '-') ++at_;
        // A leading zero stands alone. In "012" the number ends after the 0, and document then
        // reports the 1 at byte 1 as text after the document.
        if (peek() == '0') {
            ++at_;
        } else if (Problem p = digits()) {
            return p;
        }
        if (peek() == '.') {
            ++at_;
            if (Problem p = digits()) return p;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (peek() == '+' || peek() == '-') ++at_;
            if (Problem p = digits()) return p;
        }
        return std::nullopt;
    }

    // One UTF-8 sequence of two to four bytes, its lead byte at at_.
    Problem utf8Sequence() {
        const auto lead = static_cast<unsigned char>(text_[at_]);
        std::size_t length = 0;
        char32_t character = 0;
        // C0 and C1 could only begin overlong forms, F5 and up only characters beyond U+10FFFF,
        // and 80 to BF are continuation bytes, so none of them may lead.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            character = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            character = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            character = lead & 0x07;
        } else {
            return failure("a byte that begins no UTF-8 sequence");
        }
        if (at_ + length > text_.size()) return failure("a cut-off UTF-8 sequence");
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text_[at_ + i]);
            if ((next & 0xC0) != 0x80) return failure("a cut-off UTF-8 sequence");
            character = (character << 6) | (next & 0x3F);
        }
        // Indexed by sequence length, from 2 to 4; the first two entries are fillers. E0 80 80
        // decodes to 0, below the 0x800 that three bytes need, so it is overlong. ED A0 80 gives
        // 0xD800, a surrogate, and F4 90 80 80 gives 0x110000, one past the last character.
        constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
        if (character < kSmallest[length]) return failure("an overlong UTF-8 sequence");
        if (character >= 0xD800 && character <= 0xDFFF) return failure("a surrogate in UTF-8");
        if (character > 0x10FFFF) return failure("a character beyond U+10FFFF");
        at_ += length;
        return std::nullopt;
    }

    Problem escape() {
        ++at_;  // the backslash
        const char kind = peek();
        if (std::string_view("\"\\/bfnrt").find(kind) != std::string_view::npos && !atEnd()) {
            ++at_;
            return std::nullopt;
        }
        if (kind != 'u') return failure("an unknown escape");
        ++at_;
        for (int i = 0; i < 4; ++i) {
            if (!isHexDigit(peek())) return failure("a short \\u escape");
            ++at_;
        }
        return std::nullopt;
    }

    // A string; its raw text goes to `raw` when given.
    Problem string(std::string_view* raw) {
        ++at_;  // the opening quote
        const std::size_t start = at_;
        for (;;) {
            if (atEnd()) return failure("an unterminated string");
            // Where plain char is signed, bytes from 0x80 up would be negative and be taken for
            // control characters without this cast.
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') break;
            if (c < 0x20) return failure("a raw control character in a string");
            if (c == '\\') {
                if (Problem p = escape()) return p;
            } else if (c >= 0x80) {
                if (Problem p = utf8Sequence()) return p;
            } else {
                ++at_;
            }
        }
        // at_ still stands on the closing quote here, so the view leaves it out. The view points
        // into the checked text and keeps escapes as written.
        if (raw != nullptr) *raw = text_.substr(start, at_ - start);
        ++at_;  // the closing quote
        return std::nullopt;
    }

    Problem object(int level) {
        ++at_;  // {
        skipBlanks();
        if (peek() == '}') {
            ++at_;
            return std::nullopt;
        }
        std::vector<std::string_view> names;
        for (;;) {
            skipBlanks();
            // Also reached after a comma, which makes a trailing one an error: {"a":1,} fails here
            // at byte 7.
            if (peek() != '"') return failure("a member without a name");
            std::string_view name;
            if (Problem p = string(&name)) return p;
            if (std::find(names.begin(), names.end(), name) != names.end()) {
                return failure("the member name \"" + std::string(name) + "\" twice");
            }
            names.push_back(name);
            skipBlanks();
            if (peek() != ':') return failure("a member without a colon");
            ++at_;
            skipBlanks();
            if (Problem p = value(level)) return p;
            skipBlanks();
            if (peek() == '}') {
                ++at_;
                return std::nullopt;
            }
            if (peek() != ',') return failure("members without a comma between them");
            ++at_;
        }
    }

    Problem array(int level) {
        ++at_;  // [
        skipBlanks();
        if (peek() == ']') {
            ++at_;
            return std::nullopt;
        }
        for (;;) {
            skipBlanks();
            // After a comma a value must follow, so [1,] fails at byte 3, where number finds no
            // digit.
            if (Problem p = value(level)) return p;
            skipBlanks();
            if (peek() == ']') {
                ++at_;
                return std::nullopt;
            }
            if (peek() != ',') return failure("values without a comma between them");
            ++at_;
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

Problem jsonProblem(std::string_view text) {
    return StrictReader(text).document();
}

}  // namespace fuzzing
