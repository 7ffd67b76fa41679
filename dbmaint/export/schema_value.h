#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// A JSON value built in memory, with its members in the order they were put
// in, and its text as the schema file keeps it.
namespace dbmaint {

class SchemaValue;

// An object's members, in order; names are unique.
using JsonMembers = std::vector<std::pair<std::string, SchemaValue>>;
using JsonItems = std::vector<SchemaValue>;

class SchemaValue {
  public:
    struct Object {
        JsonMembers members;
    };
    struct Array {
        JsonItems items;
    };

    SchemaValue() = default;  // null
    SchemaValue(bool value) : value_(value) {}
    SchemaValue(std::int64_t value) : value_(value) {}
    SchemaValue(int value) : value_(std::int64_t{value}) {}
    SchemaValue(std::size_t value) : value_(static_cast<std::int64_t>(value)) {}
    SchemaValue(std::string value) : value_(std::move(value)) {}
    SchemaValue(std::string_view value) : value_(std::string(value)) {}
    SchemaValue(const char* value) : value_(std::string(value)) {}
    SchemaValue(Object value) : value_(std::move(value)) {}
    SchemaValue(Array value) : value_(std::move(value)) {}

    static SchemaValue object(JsonMembers members = {}) { return Object{std::move(members)}; }
    static SchemaValue array(JsonItems items = {}) { return Array{std::move(items)}; }

    // Adds a member to an object; a name it already has is a mistake of the
    // program and throws std::logic_error.
    SchemaValue& add(std::string_view name, SchemaValue value);
    // The member of that name; throws std::logic_error when there is none.
    SchemaValue& at(std::string_view name);
    const SchemaValue& at(std::string_view name) const;
    // Adds an item to an array.
    SchemaValue& push(SchemaValue value);

    bool isObject() const { return std::holds_alternative<Object>(value_); }
    const JsonMembers& members() const;

    // The text with two spaces of indent for each level, one member or item
    // a line, ": " after a name, and a line break at the end.
    std::string text() const;

  private:
    void append(std::string& out, int depth) const;

    std::variant<std::nullptr_t, bool, std::int64_t, std::string, Object, Array> value_ = nullptr;
};

}  // namespace dbmaint
