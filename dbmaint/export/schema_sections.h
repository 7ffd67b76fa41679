#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "schema_fields.h"

namespace dbmaint {

// What the schema says of a record's sections beyond their shape, by a member's
// path in the record's object ("drones.label"): its description, or the
// shared definition a nullable member refers to.
class SchemaNotes {
  public:
    SchemaNotes& describe(std::string_view path, std::string text);
    SchemaNotes& refer(std::string_view path, std::string_view definition);

    // Nothing when the path has no description.
    const std::string* description(std::string_view path) const;
    std::string_view definition(std::string_view path) const;
    // Replaces the description of each member of `object` noted under `path`.
    void redescribe(ObjectSchema& object, std::string_view path) const;

  private:
    std::vector<std::pair<std::string, std::string>> descriptions_;
    std::vector<std::pair<std::string, std::string>> definitions_;
};

// Adds the schema of every member a record's sections description names (see
// fields.h), as SchemaFields adds its fields; a system pair refers to the
// shared definition system_pair.
class SchemaSections : public SchemaFields {
  public:
    SchemaSections(ObjectSchema& object, const SchemaNotes& notes, std::string path = {})
        : SchemaFields(object, {}), notes_(notes), path_(std::move(path)) {}

    template <typename Record>
    void fields(const Record& record) {
        addFieldsSchema(schemaObject(), record);
    }
    template <typename Record>
    void record(std::string_view name, const Record& record) {
        schemaObject().member(name, recordSchema(name, record));
    }
    template <typename Record>
    void records(std::string_view name, const std::vector<Record>& /*records*/) {
        schemaObject().member(name, arrayOf(recordSchema(name, Record{})));
    }
    template <typename Record, std::size_t N>
    void fixedRecords(std::string_view name, const std::array<Record, N>& /*records*/,
                      FixedCount /*count*/) {
        schemaObject().member(name, arrayOf(recordSchema(name, Record{}), N));
    }
    template <typename Describe>
    void object(std::string_view name, Describe describe) {
        ObjectSchema inner(descriptionOf(name));
        SchemaSections sections(inner, notes_, pathOf(name));
        describe(sections);
        schemaObject().member(name, inner.schema());
    }
    template <typename Walk, typename Describe>
    void entries(std::string_view name, EntryTable table,
                 const std::vector<std::size_t>& /*places*/, Walk /*walk*/, Describe describe) {
        ObjectSchema entry;
        entry.member(table.index, integerSchema(0, static_cast<std::int64_t>(table.count) - 1));
        SchemaSections sections(entry, notes_, pathOf(name));
        describe(sections, std::size_t{0});
        schemaObject().member(
            name, noted(name, arrayOf(entry.schema()).add("maxItems", table.mostListed)));
    }
    void systemPair(std::string_view name, std::uint8_t /*total*/, std::uint8_t /*undamaged*/) {
        schemaObject().member(name, refTo("system_pair"));
    }
    void flag(std::string_view name, bool /*field*/) {
        schemaObject().member(name, booleanSchema());
    }
    template <typename Enum, std::size_t N>
    void choice(std::string_view name, Enum /*field*/,
                const std::array<std::string_view, N>& names) {
        schemaObject().member(name, enumSchema({names.begin(), names.end()}));
    }
    void optionalWord(std::string_view name, std::int32_t /*field*/, bool /*held*/) {
        schemaObject().optionalMember(name, int32Schema());
    }
    template <typename Describe>
    void nullable(std::string_view name, bool /*isNull*/, std::string_view /*flag*/,
                  Describe /*describe*/) {
        schemaObject().member(name, nullOr(refTo(notes_.definition(pathOf(name)))));
    }
    void nullFlag(std::string_view name, bool /*isNull*/, std::string_view nullable) {
        schemaObject().member(
            name, described(readOnly(booleanSchema()),
                            "True exactly when " + std::string(nullable) + " is null."));
    }
    template <typename Pair>
    void derivedSystemPair(std::string_view name, Pair /*pair*/, DerivedFrom /*from*/) {
        schemaObject().member(name, noted(name, readOnly(refTo("system_pair"))));
    }
    template <std::size_t N>
    void derivedName(std::string_view name, std::string_view /*value*/,
                     const std::array<NamedByte, N>& /*sources*/) {
        schemaObject().member(name, readOnly(noted(name, stringSchema())));
    }
    template <std::size_t N, typename Named>
    void unnamedRuns(std::string_view name, const std::array<std::uint8_t, N>& /*block*/,
                     const Named& /*named*/) {
        schemaObject().member(name, noted(name, arrayOf(runSchema(name, N))));
    }

  private:
    template <typename Record>
    SchemaValue recordSchema(std::string_view name, const Record& record) const {
        ObjectSchema inner(descriptionOf(name));
        addFieldsSchema(inner, record);
        notes_.redescribe(inner, pathOf(name));
        return inner.schema();
    }
    // A run of a block of `blockSize` bytes: its offset and its bytes.
    SchemaValue runSchema(std::string_view name, std::size_t blockSize) const;

    std::string pathOf(std::string_view name) const;
    std::string descriptionOf(std::string_view name) const;
    // The schema with the member's description added, when it has one.
    SchemaValue noted(std::string_view name, SchemaValue schema) const;

    const SchemaNotes& notes_;
    std::string path_;
};

// Adds the members of `record`'s sections to `object`.
template <typename Record, typename... Extra>
void addSectionsSchema(ObjectSchema& object, const SchemaNotes& notes, const Record& record,
                       Extra&... extra) {
    SchemaSections sections(object, notes);
    describeSections(sections, record, extra...);
}

}  // namespace dbmaint
