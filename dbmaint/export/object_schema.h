#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../core/fields.h"
#include "schema_value.h"

// The pieces the JSON document's schema is built of: references to the
// shared definitions, lists, hexadecimal runs, and objects whose members are
// all required unless said otherwise.
namespace dbmaint {

// {"$ref": "#/$defs/<definition>"}
SchemaValue refTo(std::string_view definition);
SchemaValue int32Schema();
SchemaValue byteSchema();
SchemaValue stringSchema();
SchemaValue booleanSchema();
// {"type": "integer"} with the bounds given.
SchemaValue integerSchema();
SchemaValue integerSchema(std::int64_t minimum);
SchemaValue integerSchema(std::int64_t minimum, std::int64_t maximum);
SchemaValue arrayOf(SchemaValue items);
SchemaValue arrayOf(SchemaValue items, std::size_t length);
// Bytes as hexadecimal digits: any number of them, or exactly `count`.
SchemaValue hexSchema(std::string_view description);
SchemaValue hexSchema(std::size_t count, std::string_view description);
SchemaValue constSchema(SchemaValue value);
SchemaValue enumSchema(const std::vector<std::string_view>& values);
// Either null or the value.
SchemaValue nullOr(SchemaValue value);
// The value with a description added.
SchemaValue described(SchemaValue value, std::string_view description);
// The value marked as derived from other members for readers.
SchemaValue readOnly(SchemaValue value);

// The member beside a coded word that names its value.
SchemaValue codeNameSchema(CodeNames names);

// "three" for 3: how the schema counts bytes in its descriptions.
std::string countWord(std::size_t count);

// An object's schema, built member by member in document order.
class ObjectSchema {
  public:
    explicit ObjectSchema(std::string_view description = {}) : description_(description) {}

    ObjectSchema& member(std::string_view name, SchemaValue schema);
    // A member that only some documents hold.
    ObjectSchema& optionalMember(std::string_view name, SchemaValue schema);
    // The schema of a member added before, to narrow it.
    SchemaValue& operator[](std::string_view name) { return properties_.at(name); }
    // The name of the last member added; empty before the first.
    const std::string& lastMember() const { return lastMember_; }

    // {"type": "object", "description", "properties", "required",
    //  "additionalProperties": false}
    SchemaValue schema() const;

  private:
    std::string description_;
    SchemaValue properties_ = SchemaValue::object();
    SchemaValue required_ = SchemaValue::array();
    std::string lastMember_;
};

}  // namespace dbmaint
