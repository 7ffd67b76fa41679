/*
 * Adds to the plain field writer the shapes a record's sections take: nested objects, lists of
 * records, entries picked out by index, pairs and values that may be null. The methods write whole
 * members into the object already open, in the order they are called, and the JsonWriter shared
 * with the base class places the commas. Nested content comes either from writeFieldsJson or from
 * a describe callback that is handed this same object.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "json_fields.h"

namespace dbmaint {

// Writes the members a record's sections description names (see fields.h), as
// JsonFields writes its fields: a pair as [first, second], an entry with its
// index first, the unnamed bytes of a block as {offset, bytes} runs.
class JsonSections : public JsonFields {
  public:
    explicit JsonSections(JsonWriter& json) : JsonFields(json) {}

    // Opens no object of its own: the record's fields land beside the members already written, so
    // their names must not clash with those.
    template <typename Record>
    void fields(const Record& record) {
        writeFieldsJson(record, json());
    }
    template <typename Record>
    void record(std::string_view name, const Record& record) {
        json().key(name).beginObject();
        writeFieldsJson(record, json());
        json().endObject();
    }
    template <typename Records>
    void records(std::string_view name, const Records& records) {
        json().key(name).beginArray();
        for (const auto& record : records) {
            json().beginObject();
            writeFieldsJson(record, json());
            json().endObject();
        }
        json().endArray();
    }
    template <typename Record, std::size_t N>
    void fixedRecords(std::string_view name, const std::array<Record, N>& records,
                      FixedCount /*count*/) {
        // The parameter hides the method of the same name, hence this->. All N records are
        // written, whatever the count says.
        this->records(name, records);
    }
    template <typename Describe>
    void object(std::string_view name, Describe describe) {
        json().key(name).beginObject();
        describe(*this);
        json().endObject();
    }
    // Writes only the entries listed in places, in that order; the walk is not needed here. Places
    // {2, 5} give two objects whose first members hold 2 and 5, so a reader can still tell the
    // entry's position in the table. No places give [].
    template <typename Walk, typename Describe>
    void entries(std::string_view name, EntryTable table, const std::vector<std::size_t>& places,
                 Walk /*walk*/, Describe describe) {
        json().key(name).beginArray();
        for (const std::size_t place : places) {
            json().beginObject().number(table.index, static_cast<std::int64_t>(place));
            describe(*this, place);
            json().endObject();
        }
        json().endArray();
    }
    void systemPair(std::string_view name, std::uint8_t total, std::uint8_t undamaged) {
        json().numbers(name, std::array{total, undamaged});
    }
    void flag(std::string_view name, bool field) { json().boolean(name, field); }
    template <typename Enum, std::size_t N>
    void choice(std::string_view name, Enum field, const std::array<std::string_view, N>& names) {
        // The enum's value is the index into names without a check, so it must lie below N.
        json().name(name, names[static_cast<std::size_t>(field)]);
    }
    void optionalWord(std::string_view name, std::int32_t field, bool held) {
        // A word not held leaves the member out altogether, where nullable() keeps the key and
        // writes null.
        if (held) word(name, field);
    }
    template <typename Describe>
    void nullable(std::string_view name, bool isNull, std::string_view /*flag*/,
                  Describe describe) {
        // describe is not called for a null value, so it may count on there being something to
        // describe.
        if (isNull) {
            json().key(name).null();
            return;
        }
        object(name, describe);
    }
    void nullFlag(std::string_view name, bool isNull, std::string_view /*nullable*/) {
        flag(name, isNull);
    }
    template <typename Pair>
    void derivedSystemPair(std::string_view name, Pair pair, DerivedFrom /*from*/) {
        systemPair(name, pair.total, pair.undamaged);
    }
    template <std::size_t N>
    void derivedName(std::string_view name, std::string_view value,
                     const std::array<NamedByte, N>& /*sources*/) {
        json().name(name, value);
    }
    // Offsets count from the start of the block, and a run must lie wholly inside it, as subspan
    // does not check. A run at offset 4 holding the bytes 0 and 255 becomes
    // {"offset":4,"bytes":"00ff"}.
    template <std::size_t N, typename Named>
    void unnamedRuns(std::string_view name, const std::array<std::uint8_t, N>& block,
                     const Named& named) {
        json().key(name).beginArray();
        forEachUnnamedRun(named, [&](auto run) {
            json()
                .beginObject()
                .number("offset", static_cast<std::int64_t>(run.offset))
                .hex("bytes", std::span(block).subspan(run.offset, run.length))
                .endObject();
        });
        json().endArray();
    }
};

}  // namespace dbmaint
