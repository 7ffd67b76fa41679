#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "../text/text_builder.h"

namespace dbmaint {

// Writes a JSON document as it goes, into a text builder: the writer only
// keeps track of where a comma is due, which needs no record of the levels
// open. Member names are ASCII written by the program; texts from the
// database go in through text(), which converts them from the game's code
// page. Each member is written into room asked for once: a document holds
// hundreds of millions of them.
class JsonWriter {
  public:
    explicit JsonWriter(TextBuilder& out) : out_(out) {}

    // Values; inside an object each follows a key().
    JsonWriter& beginObject() { return open('{'); }
    JsonWriter& endObject() { return close('}'); }
    JsonWriter& beginArray() { return open('['); }
    JsonWriter& endArray() { return close(']'); }
    JsonWriter& number(std::int64_t value) {
        char* const at = separate(out_.room(kMostSeparator + kMostDigits));
        return endValueAt(digits(at, value));
    }
    JsonWriter& boolean(bool value) { return plain(value ? "true" : "false"); }
    JsonWriter& null() { return plain("null"); }
    JsonWriter& text(std::string_view codePageText);
    JsonWriter& hex(std::span<const std::uint8_t> bytes);
    // A name the program itself gives, such as a race's: ASCII, no escapes.
    JsonWriter& name(std::string_view plainText) {
        char* at = separate(out_.room(kMostSeparator + plainText.size() + 2));
        return endValueAt(quoted(at, plainText));
    }

    JsonWriter& key(std::string_view memberName) {
        char* const at = separate(out_.room(kMostSeparator + memberName.size() + kKeyMarks));
        out_.endAt(keyAt(at, memberName));
        place_ = Place::AfterKey;
        return *this;
    }

    // Members: a key and its value.
    JsonWriter& number(std::string_view memberName, std::int64_t value) {
        char* const at =
            separate(out_.room(kMostSeparator + memberName.size() + kKeyMarks + kMostDigits));
        return endValueAt(digits(keyAt(at, memberName), value));
    }
    JsonWriter& boolean(std::string_view memberName, bool value) {
        return key(memberName).boolean(value);
    }
    JsonWriter& text(std::string_view memberName, std::string_view codePageText) {
        return key(memberName).text(codePageText);
    }
    JsonWriter& hex(std::string_view memberName, std::span<const std::uint8_t> bytes) {
        return key(memberName).hex(bytes);
    }
    JsonWriter& name(std::string_view memberName, std::string_view plainText) {
        char* const at = separate(
            out_.room(kMostSeparator + memberName.size() + kKeyMarks + plainText.size() + 2));
        return endValueAt(quoted(keyAt(at, memberName), plainText));
    }
    // An array of numbers: [1,2,3].
    template <typename Number, std::size_t N>
    JsonWriter& numbers(std::string_view memberName, const std::array<Number, N>& values) {
        char* at = separate(
            out_.room(kMostSeparator + memberName.size() + kKeyMarks + 2 + N * (kMostDigits + 1)));
        at = keyAt(at, memberName);
        *at++ = '[';
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) *at++ = ',';
            at = digits(at, static_cast<std::int64_t>(values[i]));
        }
        *at++ = ']';
        return endValueAt(at);
    }

    // The next value starts a new line: one line for each object of a long
    // list keeps the document easy to read and to search.
    void breakLine() { lineBreakDue_ = true; }

    // Writes what is put together to the stream once a piece's worth is
    // ready; call between records.
    void writeOutWhenFull() { out_.writeOutWhenFull(); }

  private:
    // What the last thing written was: it says what goes before a value.
    enum class Place : std::uint8_t {
        Opening,     // the start of the document, an object or an array
        AfterValue,  // a comma is due
        AfterKey,    // the value follows its key directly
    };

    static constexpr std::size_t kMostSeparator = 2;  // a comma and a line break
    static constexpr std::size_t kMostDigits = 20;    // -9223372036854775808
    static constexpr std::size_t kKeyMarks = 3;       // "":

    // Writes at `at` the comma (and line break) due before a value, and
    // where it ends; a value that follows its key needs neither.
    char* separate(char* at) {
        if (place_ == Place::AfterKey) return at;
        if (place_ == Place::AfterValue) *at++ = ',';
        if (lineBreakDue_) {
            *at++ = '\n';
            lineBreakDue_ = false;
        }
        return at;
    }
    static char* keyAt(char* at, std::string_view memberName) {
        at = quoted(at, memberName);
        *at++ = ':';
        return at;
    }
    static char* quoted(char* at, std::string_view plainText) {
        *at++ = '"';
        at = std::copy(plainText.begin(), plainText.end(), at);
        *at++ = '"';
        return at;
    }
    static char* digits(char* at, std::int64_t value) {
        return std::to_chars(at, at + kMostDigits, value).ptr;
    }
    JsonWriter& endValueAt(const char* end) {
        out_.endAt(end);
        place_ = Place::AfterValue;
        return *this;
    }
    JsonWriter& plain(std::string_view literal) {
        char* const at = separate(out_.room(kMostSeparator + literal.size()));
        return endValueAt(std::copy(literal.begin(), literal.end(), at));
    }
    JsonWriter& open(char bracket) {
        char* at = separate(out_.room(kMostSeparator + 1));
        *at++ = bracket;
        out_.endAt(at);
        place_ = Place::Opening;
        return *this;
    }
    // The object or array closed is a value of the one around it.
    JsonWriter& close(char bracket) {
        out_ << bracket;
        place_ = Place::AfterValue;
        lineBreakDue_ = false;
        return *this;
    }

    TextBuilder& out_;
    Place place_ = Place::Opening;
    bool lineBreakDue_ = false;
};

}  // namespace dbmaint
