#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../core/fields.h"
#include "json_value.h"

// The pieces the JSON document's schema is built of: references to the
// shared definitions, lists, hexadecimal runs, and objects whose members are
// all required unless said otherwise.
namespace dbmaint {

// {"$ref": "#/$defs/<definition>"}
JsonValue refTo(std::string_view definition);
JsonValue int32Schema();
JsonValue byteSchema();
JsonValue stringSchema();
JsonValue booleanSchema();
// {"type": "integer"} with the bounds given.
JsonValue integerSchema();
JsonValue integerSchema(std::int64_t minimum);
JsonValue integerSchema(std::int64_t minimum, std::int64_t maximum);
JsonValue arrayOf(JsonValue items);
JsonValue arrayOf(JsonValue items, std::size_t length);
// Bytes as hexadecimal digits: any number of them, or exactly `count`.
JsonValue hexSchema(std::string_view description);
JsonValue hexSchema(std::size_t count, std::string_view description);
JsonValue constSchema(JsonValue value);
JsonValue enumSchema(const std::vector<std::string_view>& values);
// Either null or the value.
JsonValue nullOr(JsonValue value);
// The value with a description added.
JsonValue described(JsonValue value, std::string_view description);
// The value marked as derived from other members for readers.
JsonValue readOnly(JsonValue value);

// The member beside a coded word that names its value.
JsonValue codeNameSchema(CodeNames names);

// "three" for 3: how the schema counts bytes in its descriptions.
std::string countWord(std::size_t count);

// An object's schema, built member by member in document order.
class ObjectSchema {
  public:
    explicit ObjectSchema(std::string_view description = {}) : description_(description) {}

    ObjectSchema& member(std::string_view name, JsonValue schema);
    // A member that only some documents hold.
    ObjectSchema& optionalMember(std::string_view name, JsonValue schema);
    // The schema of a member added before, to narrow it.
    JsonValue& operator[](std::string_view name) { return properties_.at(name); }
    // The name of the last member added; empty before the first.
    const std::string& lastMember() const { return lastMember_; }

    // {"type": "object", "description", "properties", "required",
    //  "additionalProperties": false}
    JsonValue schema() const;

  private:
    std::string description_;
    JsonValue properties_ = JsonValue::object();
    JsonValue required_ = JsonValue::array();
    std::string lastMember_;
};

}  // namespace dbmaint
