/*
 * Assembles the JSON Schema of the exported database document. The top level describes the members
 * mostly through references by name, and definitions() supplies the schema behind each name. Both
 * sides draw on the tables of parts and object definitions, so a name must be spelled alike
 * wherever it is used. The schema is built anew on each call, and no state is kept between calls.
 */
#include "document_schema.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "../core/fields.h"
#include "../core/record_header.h"
#include "object_schema.h"
#include "record_schemas.h"
#include "schema_fields.h"

namespace dbmaint {

namespace {

// The parts of the document, in its order, each of its own definition.
constexpr std::array<std::string_view, 5> kParts{"reading", "header", "campaign", "map",
                                                 "political"};

// A definition of the tagged objects' schemas and what builds it.
struct ObjectDefinition {
    std::string_view name;
    // Kept as a function pointer so that the table can be constexpr; the schema is built only when
    // definitions() calls it.
    SchemaValue (*schema)();
    bool isKind;  // a kind of object (of the definition's name), or a part of one
};

// The length must match the number of entries. With a larger length the remaining entries would
// hold a null function pointer, which definitions() would then call.
constexpr std::array<ObjectDefinition, 8> kObjectDefinitions{{
    {"character", characterSchema, true},
    {"human_block", humanBlockSchema, false},
    {"system_pair", systemPairSchema, false},
    {"ship", shipSchema, true},
    {"auction", auctionSchema, true},
    {"news_story", newsStorySchema, true},
    {"prepared_missions", preparedMissionsSchema, true},
    {"unparsed", unparsedSchema, true},
}};

// The version number comes from the same constant as the schema_version member and the version
// keyword, so the three cannot drift apart.
std::string documentDescription() {
    return "Schema version " + std::to_string(kJsonSchemaVersion) +
           ". Every record of the database with every field, in file order: the document "
           "carries every byte of the database exactly once. Named values carry their own "
           "bytes; bytes no named value carries are hexadecimal strings (tails, unnamed bytes, "
           "the rest of a ship's systems block as runs with their offsets). Members marked "
           "readOnly are derived from others for readers (names beside codes, totals, dates, "
           "the reading facts) and carry no bytes of their own. Texts are converted from the "
           "game's code page (Windows-1252) to UTF-8; its five unassigned bytes appear as the "
           "control characters of the same number (U+0081, U+008D, U+008F, U+0090, U+009D). "
           "Bytes kept unparsed are strings of two lowercase hexadecimal digits for each byte. "
           "Members ending in _name are the names the report prints for the code beside them. "
           "Human captains' e-mail and IP addresses are included.";
}

// Follows the order in which writeDatabaseJson writes the members: schema_version, the five parts,
// then objects. A part added to kParts also needs a definition of the same name in definitions().
SchemaValue topLevelProperties() {
    ObjectSchema document;
    document.member("schema_version",
                    described(constSchema(kJsonSchemaVersion),
                              "The version of this schema the document follows."));
    for (const std::string_view part : kParts) document.member(part, refTo(part));
    document.member("objects",
                    described(arrayOf(refTo("object")), "The tagged objects read, in file order."));
    return document.schema();
}

// Covers the full signed range, -2147483648 to 2147483647.
SchemaValue int32Definition() {
    return integerSchema(std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max());
}

SchemaValue byteDefinition() {
    return integerSchema(0, std::numeric_limits<std::uint8_t>::max());
}

// Accepts whole bytes in lowercase only: "" and "0aff" match, while "0af" fails for its odd length
// and "0AFF" for its capitals.
SchemaValue hexDefinition() {
    return SchemaValue::object({{"type", "string"}, {"pattern", "^([0-9a-f]{2})*$"}});
}

SchemaValue recordDefinition() {
    // A default header is enough, since the describe functions are used here for the names and
    // types of the fields and not for their values.
    const RecordHeader header;
    ObjectSchema record(
        "How the record is framed: its two size words as read, its class tag, the header word "
        "and bytes. The record is written with the size words as read, moved by any change in "
        "the length of its texts and lists.");
    SchemaFields fields(record, {});
    describeSizeWords(fields, header);
    // Optional because only records with texts or lists of changing length carry it. It is added
    // between the size words and the class tag, so the calls around it must keep their order.
    record.optionalMember(
        "variable_bytes_as_read",
        described(integerSchema(0),
                  "In the records whose texts or lists can change length (the campaign, "
                  "the political record, characters, ships, auctions and news stories): how "
                  "many bytes those took when the record was read. A record whose texts or "
                  "lists were changed is written with its size words as read moved by the "
                  "difference."));
    describeTagAndHeader(fields, header);
    return record.schema();
}

SchemaValue unreadSchema() {
    ObjectSchema unread("The bytes from where reading stopped to the end of the file.");
    // The list is closed: a document with another reason fails validation, so a new reason given
    // by the reading code has to be added here as well.
    unread.member("reason", enumSchema({"unknown_object", "cut_off_object", "beyond_object_count"}))
        .member("offset", integerSchema(0))
        .member("bytes", hexSchema("The file's bytes from offset to its end."));
    // Null must be allowed, because the writer puts null here when the reading facts give no
    // reason for unread bytes.
    return nullOr(unread.schema());
}

SchemaValue readingDefinition() {
    ObjectSchema reading(
        "What reading the file told beside its records; derived from the file for readers. "
        "unread holds the bytes no record holds.");
    reading.member("file_size", integerSchema(0))
        .member("complete", described(booleanSchema(),
                                      "False when an object of unknown kind stopped the "
                                      "reading."))
        .member("objects_declared", integerSchema())
        .member("objects_read", integerSchema(0))
        .member("unread", unreadSchema());
    return readOnly(reading.schema());
}

// An object must match exactly one of the kinds, which is what oneOf demands, so their schemas
// must exclude one another. Of the eight definitions six become choices; human_block and
// system_pair are left out because they occur only inside other objects.
SchemaValue objectDefinition() {
    SchemaValue kinds = SchemaValue::array();
    for (const ObjectDefinition& definition : kObjectDefinitions) {
        if (definition.isKind) kinds.push(refTo(definition.name));
    }
    return SchemaValue::object({{"oneOf", std::move(kinds)}});
}

// Every name used in a reference has to be added here, including shared ones such as int32, byte
// and hex. The table of object definitions is walked in full this time, so that the parts of
// objects are defined too and not only the kinds.
SchemaValue definitions() {
    SchemaValue defs = SchemaValue::object();
    defs.add("int32", int32Definition())
        .add("byte", byteDefinition())
        .add("hex", hexDefinition())
        .add("record", recordDefinition())
        .add("reading", readingDefinition())
        .add("header", headerSchema())
        .add("campaign", campaignSchema())
        .add("map", mapSchema())
        .add("hex_record", hexRecordSchema())
        .add("political", politicalSchema())
        .add("object", objectDefinition());
    for (const ObjectDefinition& definition : kObjectDefinitions) {
        defs.add(definition.name, definition.schema());
    }
    return defs;
}

}  // namespace

SchemaValue documentSchema() {
    SchemaValue schema = SchemaValue::object({
        {"$schema", "https://json-schema.org/draft/2020-12/schema"},
        {"$id", "sds.schema.json"},
        {"title", "A campaign server's save database, as dbmaint --json writes it"},
        {"description", documentDescription()},
        {"version", kJsonSchemaVersion},
    });
    const SchemaValue document = topLevelProperties();
    // Copied member by member so that the keywords describing the document stand at the root
    // beside $schema and not one level down. topLevelProperties gives its schema no description,
    // since the root already has one.
    for (const auto& [name, value] : document.members()) schema.add(name, value);
    schema.add("$defs", definitions());
    return schema;
}

std::string documentSchemaText() {
    return documentSchema().text();
}

}  // namespace dbmaint
