#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../core/fields.h"
#include "json_writer.h"

namespace dbmaint {

// Writes the name a coded word's value has, as the member `code.nameMember`.
void writeCodeName(std::int32_t value, CodeField code, JsonWriter& json);
// Writes that name as a value, as in an array of names.
void writeCodeNameValue(std::int32_t value, CodeNames names, JsonWriter& json);

// Writes every field a record's description names as a member of the object
// open in the document: words as numbers, bytes as hexadecimal digits, texts
// converted from the game's code page, a code followed by its name, and a
// list of codes followed by the list of their names.
class JsonFields {
  public:
    explicit JsonFields(JsonWriter& json) : json_(json) {}

    void byte(std::string_view name, std::uint8_t field) { json_.number(name, field); }
    void word(std::string_view name, std::int32_t field) { json_.number(name, field); }
    template <std::size_t N>
    void words(std::string_view name, const std::array<std::int32_t, N>& field) {
        json_.numbers(name, field);
    }
    template <std::size_t N>
    void bytes(std::string_view name, const std::array<std::uint8_t, N>& field) {
        json_.hex(name, field);
    }
    void text(std::string_view name, const DbString& field) { json_.text(name, field); }
    template <std::size_t N>
    void fixedText(std::string_view name, const std::array<std::uint8_t, N>& field) {
        json_.text(name, {reinterpret_cast<const char*>(field.data()), field.size()});
    }
    void texts(std::string_view name, const TextList& field) {
        json_.key(name).beginArray();
        for (const std::string_view text : field) json_.text(text);
        json_.endArray();
    }
    void code(std::string_view name, std::int32_t field, CodeField code) {
        json_.number(name, field);
        writeCodeName(field, code, json_);
    }
    void codes(std::string_view name, const std::vector<std::int32_t>& field, CodeField code) {
        json_.key(name).beginArray();
        for (const std::int32_t value : field) json_.number(value);
        json_.endArray();
        json_.key(code.nameMember).beginArray();
        for (const std::int32_t value : field) writeCodeNameValue(value, code.names, json_);
        json_.endArray();
    }
    void derivedFlag(std::string_view name, bool value) { json_.boolean(name, value); }
    void derivedNumber(std::string_view name, std::int64_t value) { json_.number(name, value); }
    void derivedCode(std::string_view name, std::int32_t value, CodeField code) {
        this->code(name, value, code);
    }
    void derivedText(std::string_view name, const std::string& value) { json_.name(name, value); }

  protected:
    JsonWriter& json() const { return json_; }

  private:
    JsonWriter& json_;
};

template <typename Record>
void writeFieldsJson(const Record& record, JsonWriter& json) {
    JsonFields fields(json);
    describeFields(fields, record);
}

}  // namespace dbmaint
