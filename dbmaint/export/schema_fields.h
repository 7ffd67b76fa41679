#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../core/fields.h"
#include "object_schema.h"

namespace dbmaint {

// Adds the schema of every member the JSON writer gives the fields a record's
// description names: words and bytes as numbers of their range, unparsed
// bytes as hexadecimal digits of their length, texts as strings, lists as
// arrays, each code with the member that names it, and the derived members
// marked readOnly.
class SchemaFields {
  public:
    // `fileBefore` names what precedes the described fields in the file
    // ("the object id"); empty when the fields open the object.
    SchemaFields(ObjectSchema& object, std::string_view fileBefore)
        : object_(object), fileBefore_(fileBefore) {}

    void byte(std::string_view name, std::uint8_t /*field*/) { add(name, byteSchema()); }
    void word(std::string_view name, std::int32_t /*field*/) { add(name, int32Schema()); }
    template <std::size_t N>
    void words(std::string_view name, const std::array<std::int32_t, N>& /*field*/) {
        add(name, arrayOf(int32Schema(), N));
    }
    template <std::size_t N>
    void bytes(std::string_view name, const std::array<std::uint8_t, N>& /*field*/) {
        addBytes(name, N);
    }
    void text(std::string_view name, const DbString& /*field*/) { add(name, stringSchema()); }
    template <std::size_t N>
    void fixedText(std::string_view name, const std::array<std::uint8_t, N>& /*field*/) {
        add(name, stringSchema());
    }
    void texts(std::string_view name, const TextList& /*field*/) {
        add(name, arrayOf(stringSchema()));
    }
    void code(std::string_view name, std::int32_t /*field*/, CodeField code) {
        add(name, int32Schema());
        addDerived(code.nameMember, codeNameSchema(code.names));
    }
    void codes(std::string_view name, const std::vector<std::int32_t>& /*field*/, CodeField code) {
        add(name, arrayOf(int32Schema()));
        addDerived(code.nameMember, readOnly(arrayOf(stringSchema())));
    }
    void derivedFlag(std::string_view name, bool /*value*/) {
        addDerived(name, readOnly(booleanSchema()));
    }
    // A derived number has the range of the type its description gives it.
    void derivedNumber(std::string_view name, std::int32_t /*value*/) {
        addDerived(name, readOnly(int32Schema()));
    }
    void derivedNumber(std::string_view name, std::int64_t /*value*/) {
        addDerived(name, readOnly(integerSchema()));
    }
    void derivedCode(std::string_view name, std::int32_t /*value*/, CodeField code) {
        addDerived(name, readOnly(int32Schema()));
        addDerived(code.nameMember, codeNameSchema(code.names));
    }
    void derivedText(std::string_view name, const std::string& /*value*/) {
        addDerived(name, readOnly(stringSchema()));
    }

    const std::string& lastField() const { return previousField_; }

  protected:
    ObjectSchema& schemaObject() const { return object_; }

  private:
    // A member that holds bytes of the record.
    void add(std::string_view name, SchemaValue schema);
    // A member derived from others, which holds none.
    void addDerived(std::string_view name, SchemaValue schema);
    // Bytes kept unparsed, described by the fields around them.
    void addBytes(std::string_view name, std::size_t count);

    ObjectSchema& object_;
    std::string fileBefore_;
    // The last member that holds bytes of the record; empty before the first.
    std::string previousField_;
    // Unparsed bytes that open the fields, which the next field's name
    // describes, and their description up to that name.
    std::string bytesBeforeNext_;
    std::string descriptionBeforeNext_;
};

// Adds the members of the fields `record`'s description names to `object`;
// returns the name of the last field that holds bytes of the record.
template <typename Record>
std::string addFieldsSchema(ObjectSchema& object, const Record& record,
                            std::string_view fileBefore = {}) {
    SchemaFields fields(object, fileBefore);
    describeFields(fields, record);
    return fields.lastField();
}

}  // namespace dbmaint
