/*
 * Holds a JSON value as a variant and renders it by recursion, with the depth passed down for the
 * indent. Members sit in a vector and are searched one by one, which keeps their order in the
 * text. The object and array operations use std::get, so calling one on a value of another kind
 * throws std::bad_variant_access.
 */
#include "schema_value.h"

#include <stdexcept>
#include <utility>

namespace dbmaint {

namespace {

void appendIndent(std::string& out, int depth) {
    out += '\n';
    // Depth 2 gives a line break and four spaces.
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// Program-given ASCII text as a JSON string.
void appendString(std::string& out, std::string_view text) {
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Where char is signed, a byte above 0x7F would be negative and pass for a control
        // character below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

// Returns the object itself, not the new member, so calls can be chained. Adding may move the
// members, so references got from at() do not outlast it.
SchemaValue& SchemaValue::add(std::string_view name, SchemaValue value) {
    JsonMembers& list = std::get<Object>(value_).members;
    for (const auto& member : list) {
        if (member.first == name) throw std::logic_error("member given twice: " + member.first);
    }
    list.emplace_back(std::string(name), std::move(value));
    return *this;
}

SchemaValue& SchemaValue::at(std::string_view name) {
    // Shares the const lookup; dropping const again is allowed because this overload runs on a
    // non-const value.
    return const_cast<SchemaValue&>(std::as_const(*this).at(name));
}

const SchemaValue& SchemaValue::at(std::string_view name) const {
    for (const auto& member : std::get<Object>(value_).members) {
        if (member.first == name) return member.second;
    }
    throw std::logic_error("no member " + std::string(name));
}

SchemaValue& SchemaValue::push(SchemaValue value) {
    std::get<Array>(value_).items.push_back(std::move(value));
    return *this;
}

const JsonMembers& SchemaValue::members() const {
    return std::get<Object>(value_).members;
}

std::string SchemaValue::text() const {
    std::string out;
    append(out, 0);
    // Added here and not in append(), which also runs for every nested value.
    out += '\n';
    return out;
}

void SchemaValue::append(std::string& out, int depth) const {
    if (std::holds_alternative<std::nullptr_t>(value_)) {
        out += "null";
    } else if (const bool* flag = std::get_if<bool>(&value_)) {
        out += *flag ? "true" : "false";
    } else if (const std::int64_t* number = std::get_if<std::int64_t>(&value_)) {
        out += std::to_string(*number);
    } else if (const std::string* text = std::get_if<std::string>(&value_)) {
        appendString(out, *text);
    } else if (const Object* object = std::get_if<Object>(&value_)) {
        // An empty object stays on one line; the code below would put a line break between its
        // braces.
        if (object->members.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        // Empty before the first member and a comma from then on, so no comma follows the last
        // one.
        const char* separator = "";
        for (const auto& [name, member] : object->members) {
            out += separator;
            appendIndent(out, depth + 1);
            appendString(out, name);
            out += ": ";
            // The member starts on the line of its name, and its own contents and closing bracket
            // are indented from depth + 1.
            member.append(out, depth + 1);
            separator = ",";
        }
        appendIndent(out, depth);
        out += '}';
    } else {
        // The five other kinds were tested above, so this get cannot throw.
        const Array& array = std::get<Array>(value_);
        if (array.items.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        const char* separator = "";
        for (const SchemaValue& item : array.items) {
            out += separator;
            appendIndent(out, depth + 1);
            item.append(out, depth + 1);
            separator = ",";
        }
        appendIndent(out, depth);
        out += ']';
    }
}

}  // namespace dbmaint
