/*
 * Builds the JSON Schema fragments as SchemaValue trees: small functions give the types, limits
 * and references, and wrappers such as described and readOnly add a keyword to a fragment passed
 * in. ObjectSchema gathers such fragments as members and puts them together only when schema() is
 * called.
 */
#include "object_schema.h"

#include <array>
#include <stdexcept>
#include <string>

#include "../core/name_tables.h"

namespace dbmaint {

// The reference is resolved from the root of the schema document, so the definition must stand in
// the root's $defs.
SchemaValue refTo(std::string_view definition) {
    return SchemaValue::object({{"$ref", "#/$defs/" + std::string(definition)}});
}

SchemaValue int32Schema() {
    return refTo("int32");
}

SchemaValue byteSchema() {
    return refTo("byte");
}

SchemaValue stringSchema() {
    return SchemaValue::object({{"type", "string"}});
}

SchemaValue booleanSchema() {
    return SchemaValue::object({{"type", "boolean"}});
}

SchemaValue integerSchema() {
    return SchemaValue::object({{"type", "integer"}});
}

SchemaValue integerSchema(std::int64_t minimum) {
    return integerSchema().add("minimum", minimum);
}

SchemaValue integerSchema(std::int64_t minimum, std::int64_t maximum) {
    return integerSchema(minimum).add("maximum", maximum);
}

SchemaValue arrayOf(SchemaValue items) {
    return SchemaValue::object({{"type", "array"}, {"items", std::move(items)}});
}

SchemaValue arrayOf(SchemaValue items, std::size_t length) {
    return arrayOf(std::move(items)).add("minItems", length).add("maxItems", length);
}

SchemaValue hexSchema(std::string_view description) {
    return described(refTo("hex"), description);
}

SchemaValue hexSchema(std::size_t count, std::string_view description) {
    // Two digits stand for a byte, so a count of 4 asks for exactly 8 characters. These limits
    // apply together with those of the shared definition.
    return described(refTo("hex").add("minLength", 2 * count).add("maxLength", 2 * count),
                     description);
}

SchemaValue constSchema(SchemaValue value) {
    return SchemaValue::object({{"const", std::move(value)}});
}

SchemaValue enumSchema(const std::vector<std::string_view>& values) {
    SchemaValue list = SchemaValue::array();
    for (const std::string_view value : values) list.push(value);
    return SchemaValue::object({{"enum", std::move(list)}});
}

// oneOf wants exactly one match: a value schema that itself accepted null would make null match
// twice and be refused.
SchemaValue nullOr(SchemaValue value) {
    return SchemaValue::object(
        {{"oneOf",
          SchemaValue::array({SchemaValue::object({{"type", "null"}}), std::move(value)})}});
}

SchemaValue described(SchemaValue value, std::string_view description) {
    return std::move(value.add("description", description));
}

SchemaValue readOnly(SchemaValue value) {
    return std::move(value.add("readOnly", true));
}

namespace {

// Every name a difficulty can have: the known ones, then the name of any other.
SchemaValue difficultyNamesSchema() {
    std::vector<std::string_view> names;
    // Relies on the known codes running from 0 without a gap, since the first unknown code ends
    // the list.
    for (std::int32_t code = 0; isKnownDifficulty(code); ++code) {
        names.push_back(difficultyName(code));
    }
    // -1 serves as a code that is not known, to get the name such codes share.
    names.push_back(difficultyName(-1));
    return enumSchema(names);
}

}  // namespace

// The schema must follow the shape the JSON writer gives the names: flags become a list, other
// codes one string. Only difficulty is held to a closed list; other names may be any string.
SchemaValue codeNameSchema(CodeNames names) {
    switch (names) {
        case CodeNames::Flags:
            return readOnly(arrayOf(stringSchema()));
        case CodeNames::Difficulty:
            return readOnly(difficultyNamesSchema());
        default:
            return readOnly(stringSchema());
    }
}

// 0 gives "no" and 20 gives "twenty"; from 21 on the digits are used, as in "21".
std::string countWord(std::size_t count) {
    static constexpr std::array<std::string_view, 21> kWords{
        "no",       "one",     "two",     "three",     "four",     "five",     "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
    if (count < kWords.size()) return std::string(kWords[count]);
    return std::to_string(count);
}

ObjectSchema& ObjectSchema::member(std::string_view name, SchemaValue schema) {
    // Goes through optionalMember so that lastMember() is kept up for required members too; being
    // listed in required_ is the only difference.
    optionalMember(name, std::move(schema));
    required_.push(name);
    return *this;
}

ObjectSchema& ObjectSchema::optionalMember(std::string_view name, SchemaValue schema) {
    properties_.add(name, std::move(schema));
    lastMember_ = name;
    return *this;
}

// Leaves the builder as it was, so more members can be added and schema() called again.
SchemaValue ObjectSchema::schema() const {
    SchemaValue object = SchemaValue::object({{"type", "object"}});
    if (!description_.empty()) object.add("description", description_);
    object.add("properties", properties_);
    object.add("required", required_);
    // A member the document holds but the schema does not name fails validation, so a newly
    // written member must be added here too.
    object.add("additionalProperties", false);
    return object;
}

}  // namespace dbmaint
