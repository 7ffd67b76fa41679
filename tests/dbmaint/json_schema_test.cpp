// The JSON document's schema as the records' descriptions give it: the
// member each kind of field becomes, and the text the schema file keeps.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "export/object_schema.h"
#include "export/schema_fields.h"
#include "export/schema_value.h"

namespace {

using dbmaint::CodeNames;
using dbmaint::ObjectSchema;
using dbmaint::SchemaValue;

// A record of every kind of field, described only here.
struct EveryKind {
    // First in the description, so no field stands before it; its text has to come from the
    // caller's words and the next field. Three bytes are six hex digits, hence both length limits
    // of 6.
    std::array<std::uint8_t, 3> opening{};
    std::int32_t count = 0;
    std::uint8_t flag = 0;
    std::array<std::uint8_t, 5> middle{};
    std::int32_t race = 0;
    // Of no fixed length, so its schema sets no limits on the number of items, unlike `pair`,
    // which must have exactly two.
    std::vector<std::int32_t> sides;
    std::int32_t flags = 0;
    std::int32_t difficulty = 0;
    dbmaint::DbString name;
    dbmaint::TextList notes;
    std::array<std::int32_t, 2> pair{};
    std::array<std::uint8_t, 4> label{};
    // Wider than 32 bits, so that a derived number of this type can be told from one that fits
    // int32.
    std::int64_t wide = 0;
};

// The order of these calls, not the order of the struct's members, decides the order of the
// members in the schema. A visitor of any type can be passed as `f`; the tests here pass the one
// that builds schemas.
template <typename Fields, dbmaint::Described<EveryKind> Record>
void describeFields(Fields& f, Record& r) {
    f.bytes("opening", r.opening);
    f.word("count", r.count);
    // Derived members are worked out from other fields and have no place of their own in the
    // record, so their schema marks them readOnly.
    f.derivedFlag("counted", r.count != 0);
    f.byte("flag", r.flag);
    f.bytes("middle", r.middle);
    // One call, two members: the number itself, and after it the readable name, which is readOnly.
    f.code("race", r.race, {"race_name", CodeNames::Race});
    f.codes("sides", r.sides, {"side_names", CodeNames::Race});
    f.code("flags", r.flags, {"flag_names", CodeNames::Flags});
    // Difficulty has a closed set of names, so its name becomes an enum, while the name of a race
    // is any string.
    f.code("difficulty", r.difficulty, {"difficulty_name", CodeNames::Difficulty});
    f.text("name", r.name);
    f.texts("notes", r.notes);
    f.words("pair", r.pair);
    f.fixedText("label", r.label);
    // The type of the value picks the schema: this sum is 32 bits wide and refers to int32, the
    // 64-bit value on the next line becomes a plain integer.
    f.derivedNumber("narrow_total", r.count + 1);
    f.derivedNumber("wide_total", r.wide);
    // Unlike `race`, the number is derived too, so both it and its name are readOnly.
    f.derivedCode("owner", r.pair[1], {"owner_name", CodeNames::Race});
    f.derivedText("summary", std::string("x"));
}

// Unparsed bytes and nothing else.
struct OnlyBytes {
    // With no field on either side, the description can name only what the caller says comes
    // before, or nothing at all.
    std::array<std::uint8_t, 2> bytes{};
};

template <typename Fields, dbmaint::Described<OnlyBytes> Record>
void describeFields(Fields& f, Record& r) {
    f.bytes("bytes", r.bytes);
}

// One byte between two words.
struct OneByte {
    std::int32_t count = 0;
    // A single byte is described as "The byte", without a number word. Of its two neighbours only
    // the one before is named.
    std::array<std::uint8_t, 1> byte{};
    std::int32_t total = 0;
};

template <typename Fields, dbmaint::Described<OneByte> Record>
void describeFields(Fields& f, Record& r) {
    f.word("count", r.count);
    f.bytes("byte", r.byte);
    f.word("total", r.total);
}

// A description that names the member of a code's name as a field too.
struct NameTwice {
    std::int32_t race = 0;
    std::int32_t raceName = 0;
};

template <typename Fields, dbmaint::Described<NameTwice> Record>
void describeFields(Fields& f, Record& r) {
    // This call already produces "race_name" as the second member, so the next call names it
    // again.
    f.code("race", r.race, {"race_name", CodeNames::Race});
    f.word("race_name", r.raceName);
}

// The schema's text on one line: the line breaks and indents left out.
std::string oneLine(const SchemaValue& value) {
    // The text has one member to a line. Joining turns a comma, line break and indent into a bare
    // comma, while the space after a colon stays, and the break at the very end goes as well.
    const std::string text = value.text();
    std::string line;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Only spaces directly after a line break are skipped, so spaces inside strings survive.
        if (text[at] != '\n') {
            line += text[at];
            continue;
        }
        while (at + 1 < text.size() && text[at + 1] == ' ') ++at;
    }
    return line;
}

template <typename Record>
SchemaValue schemaOf(std::string_view fileBefore) {
    // A default record is enough, because the schema depends on the kind and size of the fields
    // and not on their values. A fresh object for each call keeps the members of one record from
    // meeting those of another.
    ObjectSchema object;
    dbmaint::addFieldsSchema(object, Record{}, fileBefore);
    return object.schema();
}

TEST(SchemaFields, GiveEveryFieldItsMemberInDescriptionOrder) {
    // The 17 calls of the description give 22 members, since the five that take code names add a
    // name member each. All 22 are in "required", derived ones included, and no other member is
    // allowed.
    const std::string expected =
        R"({"type": "object","properties": {)"
        R"("opening": {"$ref": "#/$defs/hex","minLength": 6,"maxLength": 6,)"
        R"("description": "The three bytes after the object id, before count."},)"
        R"("count": {"$ref": "#/$defs/int32"},)"
        R"("counted": {"type": "boolean","readOnly": true},)"
        R"("flag": {"$ref": "#/$defs/byte"},)"
        R"("middle": {"$ref": "#/$defs/hex","minLength": 10,"maxLength": 10,)"
        R"("description": "The five bytes after flag."},)"
        R"("race": {"$ref": "#/$defs/int32"},)"
        R"("race_name": {"type": "string","readOnly": true},)"
        R"("sides": {"type": "array","items": {"$ref": "#/$defs/int32"}},)"
        R"("side_names": {"type": "array","items": {"type": "string"},"readOnly": true},)"
        R"("flags": {"$ref": "#/$defs/int32"},)"
        R"("flag_names": {"type": "array","items": {"type": "string"},"readOnly": true},)"
        R"("difficulty": {"$ref": "#/$defs/int32"},)"
        R"("difficulty_name": {"enum": ["easy","medium","hard","unknown"],"readOnly": true},)"
        R"("name": {"type": "string"},)"
        R"("notes": {"type": "array","items": {"type": "string"}},)"
        R"("pair": {"type": "array","items": {"$ref": "#/$defs/int32"},)"
        R"("minItems": 2,"maxItems": 2},)"
        R"("label": {"type": "string"},)"
        R"("narrow_total": {"$ref": "#/$defs/int32","readOnly": true},)"
        R"("wide_total": {"type": "integer","readOnly": true},)"
        R"("owner": {"$ref": "#/$defs/int32","readOnly": true},)"
        R"("owner_name": {"type": "string","readOnly": true},)"
        R"("summary": {"type": "string","readOnly": true}},)"
        R"("required": ["opening","count","counted","flag","middle","race","race_name",)"
        R"("sides","side_names","flags","flag_names","difficulty","difficulty_name","name",)"
        R"("notes","pair","label","narrow_total","wide_total","owner","owner_name","summary"],)"
        R"("additionalProperties": false})";
    EXPECT_EQ(oneLine(schemaOf<EveryKind>("the object id")), expected);
}

// Unparsed bytes are told by the fields around them: the field before, or
// for the first field what precedes the fields in the file and the next one.
TEST(SchemaFields, DescribeUnparsedBytesByWhatSurroundsThem) {
    struct Case {
        std::string_view fileBefore;
        SchemaValue schema;
        std::string_view member;
        std::string_view description;
    };
    // The same record is described with and without words for what comes before it. That changes
    // the text of the first field only: "middle" has the field "flag" before it and is described
    // by that.
    const std::vector<Case> cases = {
        {"the object id", schemaOf<EveryKind>("the object id"), "opening",
         "The three bytes after the object id, before count."},
        {"", schemaOf<EveryKind>(""), "opening", "The three bytes before count."},
        {"", schemaOf<EveryKind>(""), "middle", "The five bytes after flag."},
        {"the header word", schemaOf<OnlyBytes>("the header word"), "bytes",
         "The two bytes after the header word."},
        {"", schemaOf<OnlyBytes>(""), "bytes", "The two bytes."},
        {"", schemaOf<OneByte>(""), "byte", "The byte after count."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " after \"" + std::string(c.fileBefore) + "\"");
        const SchemaValue& member = c.schema.at("properties").at(c.member);
        // The text of a string value carries its JSON quotes and a final line break; oneLine takes
        // off the break, and the quotes are added to the expected side.
        EXPECT_EQ(oneLine(member.at("description")), "\"" + std::string(c.description) + "\"");
    }
}

TEST(SchemaFields, RefuseAMemberNamedTwice) {
    // A repeated name is an error in the description, reported as a logic_error while the schema
    // is built, so no schema with two members of one name comes out.
    EXPECT_THROW(schemaOf<NameTwice>(""), std::logic_error);
}

TEST(SchemaValueText, IndentsEachLevelByTwoSpacesAndEscapesStrings) {
    // Members keep the order in which they are added. The empty list and object stay on one line
    // as [] and {}, and a value made without an argument is null.
    SchemaValue value = SchemaValue::object();
    value.add("text", "a \"quoted\" \\ and \x01")
        .add("empty_list", SchemaValue::array())
        .add("empty_object", SchemaValue::object())
        .add("list", SchemaValue::array({SchemaValue(-1), SchemaValue(true), SchemaValue()}));
    EXPECT_EQ(value.text(),
              "{\n"
              "  \"text\": \"a \\\"quoted\\\" \\\\ and \\u0001\",\n"
              "  \"empty_list\": [],\n"
              "  \"empty_object\": {},\n"
              "  \"list\": [\n"
              "    -1,\n"
              "    true,\n"
              "    null\n"
              "  ]\n"
              "}\n");
}

}  // namespace
