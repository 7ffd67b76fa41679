#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "../core/fields.h"
#include "code_names_json.h"
#include "document_members.h"

namespace dbmaint {

// Reads every field a record's description names from the members of the
// record's object in the document. A code's name and the other derived
// members are left to DerivedMembers, which runs once every field is read.
class FieldsFromJson {
  public:
    explicit FieldsFromJson(Members& members) : members_(members) {}

    void byte(std::string_view name, std::uint8_t& field) {
        if (const auto value = members_.byte(name)) field = *value;
    }
    void word(std::string_view name, std::int32_t& field) {
        if (const auto value = members_.word(name)) field = *value;
    }
    template <std::size_t N>
    void words(std::string_view name, std::array<std::int32_t, N>& field) {
        const std::optional<JsonValue> list = members_.list(name);
        if (!list) return;
        const Place place = members_.place().member(name);
        if (list->size() != N) {
            place.problem("holds " + std::to_string(list->size()) + " numbers; the field holds " +
                          std::to_string(N));
            return;
        }
        JsonValue element = list->first();
        for (std::size_t i = 0; i < N; ++i, element = element.next()) {
            const auto value = wholeNumberOf(element, place.element(i), kWordLowest, kWordHighest);
            if (value) field[i] = static_cast<std::int32_t>(*value);
        }
    }
    template <std::size_t N>
    void bytes(std::string_view name, std::array<std::uint8_t, N>& field) {
        members_.hex(name, field);
    }
    void text(std::string_view name, DbString& field) {
        if (auto value = members_.text(name)) field = std::move(*value);
    }
    template <std::size_t N>
    void fixedText(std::string_view name, std::array<std::uint8_t, N>& field) {
        const std::optional<DbString> value = members_.text(name);
        if (!value) return;
        if (value->size() != N) {
            members_.place().member(name).problem("holds " + std::to_string(value->size()) +
                                                  " characters; the field holds " +
                                                  std::to_string(N));
            return;
        }
        for (std::size_t i = 0; i < N; ++i) field[i] = static_cast<std::uint8_t>((*value)[i]);
    }
    void code(std::string_view name, std::int32_t& field, CodeField /*code*/) { word(name, field); }
    void texts(std::string_view name, TextList& field) {
        const std::optional<JsonValue> list = members_.list(name);
        if (!list) return;
        const Place place = members_.place().member(name);
        field.clear();
        field.reserve(list->size(), utf8BytesOf(*list));
        JsonValue element = list->first();
        for (std::size_t i = 0; i < list->size(); ++i, element = element.next()) {
            if (auto value = textOf(element, place.element(i))) field.push_back(*value);
        }
    }
    void codes(std::string_view name, std::vector<std::int32_t>& field, CodeField /*code*/) {
        const std::optional<JsonValue> list = members_.list(name);
        if (!list) return;
        const Place place = members_.place().member(name);
        field.clear();
        field.reserve(list->size());
        JsonValue element = list->first();
        for (std::size_t i = 0; i < list->size(); ++i, element = element.next()) {
            const auto value = wholeNumberOf(element, place.element(i), kWordLowest, kWordHighest);
            if (value) field.push_back(static_cast<std::int32_t>(*value));
        }
    }
    void derivedFlag(std::string_view /*name*/, bool /*value*/) {}
    void derivedNumber(std::string_view /*name*/, std::int64_t /*value*/) {}
    void derivedText(std::string_view /*name*/, const std::string& /*value*/) {}
    void derivedCode(std::string_view /*name*/, std::int32_t /*value*/, CodeField /*code*/) {}

  protected:
    Members& members() const { return members_; }

  private:
    static constexpr std::int64_t kWordLowest = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int64_t kWordHighest = std::numeric_limits<std::int32_t>::max();

    // The bytes of a list's texts in UTF-8: at least those of the code page.
    static std::size_t utf8BytesOf(JsonValue list) {
        std::size_t bytes = 0;
        JsonValue element = list.first();
        for (std::size_t i = 0; i < list.size(); ++i, element = element.next()) {
            if (element.isString()) bytes += element.stringValue().size();
        }
        return bytes;
    }

    Members& members_;
};

// Compares each derived member the document gives with what the record's
// fields give: the document carries them for its readers, and one that
// disagrees is an edit made in the wrong place. A derived member may be left
// out.
class DerivedMembers : public FieldsPassedOver {
  public:
    explicit DerivedMembers(Members& members) : members_(members) {}

    void code(std::string_view name, std::int32_t field, CodeField code) {
        expectName(code.nameMember, codeNameValue(field, code.names),
                   std::string(name) + ' ' + std::to_string(field), name);
    }
    // A list of names is compared name by name: the names of a long list of
    // codes are never made all at once.
    void codes(std::string_view name, const std::vector<std::int32_t>& field, CodeField code);
    void derivedFlag(std::string_view name, bool value) { expect(name, boost::json::value(value)); }
    void derivedNumber(std::string_view name, std::int64_t value) {
        expect(name, boost::json::value(value));
    }
    void derivedText(std::string_view name, const std::string& value) {
        expect(name, boost::json::string(value.data(), value.size()));
    }
    void derivedCode(std::string_view name, std::int32_t value, CodeField code) {
        expect(name, boost::json::value(value));
        this->code(name, value, code);
    }

  private:
    // `member`, derived from `source` (a field, "race 0"), must be `expected`.
    // `given`, the value of `member`, is not what `source` gives (`expected`,
    // as JSON).
    void misderived(std::string_view member, JsonValue given, std::string_view expected,
                    const std::string& source, std::string_view field);
    void expectName(std::string_view member, const boost::json::value& expected,
                    const std::string& source, std::string_view field);
    // `member` is derived from the record's other fields.
    void expect(std::string_view member, const boost::json::value& expected);

    Members& members_;
};

// Reads a record's described fields from the members of its object, then
// checks the derived members against them.
template <typename Record>
void readFieldsJson(Members& members, Record& record) {
    FieldsFromJson fields(members);
    describeFields(fields, record);
    DerivedMembers derived(members);
    describeFields(derived, static_cast<const Record&>(record));
}

}  // namespace dbmaint
