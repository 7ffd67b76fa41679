/*
 * Puts out brackets and values as they are asked for. Each value first passes beforeValue(), which
 * settles the comma, and open() and close() keep one level for each bracket still open.
 */
#include "json_writer.h"

#include "json_text.h"

namespace dbmaint {

void JsonWriter::open(char bracket) {
    // Must come before the new level is added: the comma belongs to the enclosing one.
    beforeValue();
    out_ << bracket;
    levels_.emplace_back();
}

void JsonWriter::close(char bracket) {
    out_ << bracket;
    // The outermost level stays, as beforeValue() reads the last one.
    if (levels_.size() > 1) levels_.pop_back();
    // Drops a break that no value followed.
    lineBreakDue_ = false;
}

JsonWriter& JsonWriter::beginObject() {
    open('{');
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    close('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    open('[');
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    close(']');
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    beforeValue();
    out_ << (value ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    out_ << "null";
    return *this;
}

JsonWriter& JsonWriter::text(std::string_view codePageText) {
    beforeValue();
    appendJsonString(codePageText, out_);
    return *this;
}

JsonWriter& JsonWriter::hex(std::span<const std::uint8_t> bytes) {
    beforeValue();
    appendHexString(bytes, out_);
    return *this;
}

JsonWriter& JsonWriter::name(std::string_view plainText) {
    beforeValue();
    out_ << '"' << plainText << '"';
    return *this;
}

}  // namespace dbmaint
