#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "../text/text_builder.h"

namespace dbmaint {

// Writes a JSON document as it goes, into a text builder: the writer only
// keeps track of where a comma is due. Member names are ASCII written by the
// program; texts from the database go in through text(), which converts them
// from the game's code page.
class JsonWriter {
  public:
    explicit JsonWriter(TextBuilder& out) : out_(out) {}

    // Values; inside an object each follows a key().
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& number(std::int64_t value) {
        beforeValue();
        out_ << value;
        return *this;
    }
    JsonWriter& boolean(bool value);
    JsonWriter& null();
    JsonWriter& text(std::string_view codePageText);
    JsonWriter& hex(std::span<const std::uint8_t> bytes);
    // A name the program itself gives, such as a race's: ASCII, no escapes.
    JsonWriter& name(std::string_view plainText);

    JsonWriter& key(std::string_view memberName) {
        beforeValue();
        // In one piece: a document holds hundreds of millions of names.
        char* at = out_.extend(memberName.size() + 3);
        *at++ = '"';
        at = std::copy(memberName.begin(), memberName.end(), at);
        *at++ = '"';
        *at = ':';
        afterKey_ = true;
        return *this;
    }

    // Members: a key and its value.
    JsonWriter& number(std::string_view memberName, std::int64_t value) {
        return key(memberName).number(value);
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
        return key(memberName).name(plainText);
    }
    template <typename Number, std::size_t N>
    JsonWriter& numbers(std::string_view memberName, const std::array<Number, N>& values) {
        key(memberName).beginArray();
        for (const Number value : values) number(value);
        return endArray();
    }

    // The next value starts a new line: one line for each object of a long
    // list keeps the document easy to read and to search.
    void breakLine() { lineBreakDue_ = true; }

    // Writes what is put together to the stream once a piece's worth is
    // ready; call between records.
    void writeOutWhenFull() { out_.writeOutWhenFull(); }

  private:
    // Writes the comma (and line break) due before a value; a value that
    // follows its key needs neither. Every value passes here: kept inline.
    void beforeValue() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        Level& level = levels_.back();
        if (level.holdsValue) out_ << ',';
        level.holdsValue = true;
        if (lineBreakDue_) {
            out_ << '\n';
            lineBreakDue_ = false;
        }
    }
    void open(char bracket);
    void close(char bracket);

    // An object or array open, or the document itself at the outermost level.
    struct Level {
        bool holdsValue = false;
    };

    TextBuilder& out_;
    std::vector<Level> levels_ = std::vector<Level>(1);
    bool afterKey_ = false;
    bool lineBreakDue_ = false;
};

}  // namespace dbmaint
