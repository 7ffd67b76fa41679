/*
 * Builds JSON Schema fragments as JsonValue trees. The free functions return small schemas that
 * nest in or extend one another, and ObjectSchema gathers them as members until schema() assembles
 * the finished object. Keywords are added through JsonValue::add, so giving a fragment the same
 * keyword twice, such as a second description, throws std::logic_error.
 */
#include "object_schema.h"

#include <array>
#include <stdexcept>
#include <string>

#include "../core/name_tables.h"

namespace dbmaint {

JsonValue refTo(std::string_view definition) {
    // refTo("hex") gives "#/$defs/hex", which resolves only if the root document defines that name
    // under $defs.
    return JsonValue::object({{"$ref", "#/$defs/" + std::string(definition)}});
}

JsonValue int32Schema() {
    return refTo("int32");
}

JsonValue byteSchema() {
    return refTo("byte");
}

JsonValue stringSchema() {
    return JsonValue::object({{"type", "string"}});
}

JsonValue booleanSchema() {
    return JsonValue::object({{"type", "boolean"}});
}

JsonValue integerSchema() {
    return JsonValue::object({{"type", "integer"}});
}

JsonValue integerSchema(std::int64_t minimum) {
    return integerSchema().add("minimum", minimum);
}

JsonValue integerSchema(std::int64_t minimum, std::int64_t maximum) {
    return integerSchema(minimum).add("maximum", maximum);
}

JsonValue arrayOf(JsonValue items) {
    return JsonValue::object({{"type", "array"}, {"items", std::move(items)}});
}

JsonValue arrayOf(JsonValue items, std::size_t length) {
    // Equal bounds fix the length exactly.
    return arrayOf(std::move(items)).add("minItems", length).add("maxItems", length);
}

JsonValue hexSchema(std::string_view description) {
    return described(refTo("hex"), description);
}

JsonValue hexSchema(std::size_t count, std::string_view description) {
    // Lengths count digits, two for each byte: 4 bytes need a string of 8. The limits stand beside
    // the reference and narrow it for this use alone.
    return described(refTo("hex").add("minLength", 2 * count).add("maxLength", 2 * count),
                     description);
}

JsonValue constSchema(JsonValue value) {
    return JsonValue::object({{"const", std::move(value)}});
}

JsonValue enumSchema(const std::vector<std::string_view>& values) {
    JsonValue list = JsonValue::array();
    for (const std::string_view value : values) list.push(value);
    return JsonValue::object({{"enum", std::move(list)}});
}

JsonValue nullOr(JsonValue value) {
    // oneOf accepts a value only when exactly one branch matches, so the schema passed in must not
    // accept null itself.
    return JsonValue::object(
        {{"oneOf", JsonValue::array({JsonValue::object({{"type", "null"}}), std::move(value)})}});
}

JsonValue described(JsonValue value, std::string_view description) {
    // add() returns a reference to the parameter; moving from it spares a copy of the whole tree.
    return std::move(value.add("description", description));
}

JsonValue readOnly(JsonValue value) {
    return std::move(value.add("readOnly", true));
}

namespace {

// Every name a difficulty can have: the known ones, then the name of any other.
JsonValue difficultyNamesSchema() {
    std::vector<std::string_view> names;
    // Stops at the first unknown code, so the known ones have to run from 0 without a gap.
    for (std::int32_t code = 0; isKnownDifficulty(code); ++code) {
        names.push_back(difficultyName(code));
    }
    names.push_back(difficultyName(-1));
    return enumSchema(names);
}

}  // namespace

// Chooses by how many names a value can have and whether they are a closed set: a list of strings
// for flags, an enumeration for difficulties, and a plain string otherwise.
JsonValue codeNameSchema(CodeNames names) {
    switch (names) {
        case CodeNames::Flags:
            return readOnly(arrayOf(stringSchema()));
        case CodeNames::Difficulty:
            return readOnly(difficultyNamesSchema());
        default:
            return readOnly(stringSchema());
    }
}

std::string countWord(std::size_t count) {
    static constexpr std::array<std::string_view, 21> kWords{
        "no",       "one",     "two",     "three",     "four",     "five",     "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
    // The table covers 0 to 20, so 20 gives "twenty" and 21 gives "21".
    if (count < kWords.size()) return std::string(kWords[count]);
    return std::to_string(count);
}

ObjectSchema& ObjectSchema::member(std::string_view name, JsonValue schema) {
    // Goes first because it throws on a repeated name, which leaves the required list untouched.
    optionalMember(name, std::move(schema));
    required_.push(name);
    return *this;
}

ObjectSchema& ObjectSchema::optionalMember(std::string_view name, JsonValue schema) {
    properties_.add(name, std::move(schema));
    lastMember_ = name;
    return *this;
}

// Copies what was gathered, so members can still be added or narrowed afterwards and the schema
// taken again.
JsonValue ObjectSchema::schema() const {
    JsonValue object = JsonValue::object({{"type", "object"}});
    if (!description_.empty()) object.add("description", description_);
    object.add("properties", properties_);
    object.add("required", required_);
    // A document holding a member not declared here fails validation, so a newly written member
    // must be added to its schema too.
    object.add("additionalProperties", false);
    return object;
}

}  // namespace dbmaint
