/*
 * Fills a record's sections from JSON by acting as the visitor of describeSections: the
 * description calls one method for each member, and the method reads that member and stores it or
 * leaves a problem at its place. Nested objects and table entries get a visitor of their own over
 * their own members, but share one list of deferred values. Reading goes on after most problems,
 * so a record may be partly filled; callers have to look at the problem count before relying on
 * it.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../core/fields.h"
#include "document_members.h"
#include "fields_from_json.h"

namespace dbmaint {

// The derived members of a record's sections whose sources come later in the
// document, as given, in the order the description names them: they are
// checked once every section is read (see checked_sections.h).
struct DeferredMembers {
    // Holds an empty optional for a member the document leaves out, so that positions still follow
    // the description.
    std::vector<std::optional<JsonValue>> given;
};

// A system as [total, undamaged]; nothing, and a problem at `place`, when the
// value is not one.
std::optional<std::array<std::uint8_t, 2>> systemPairOf(JsonValue value, const Place& place);
// Problem lines of the reading of sections.
std::string nullableProblem(JsonValue given, std::string_view nullable, bool isNull);
template <std::size_t N>
std::string misderivedName(JsonValue given, std::string_view value,
                           const std::array<NamedByte, N>& sources);
std::string fixedCountProblem(std::size_t given, FixedCount count, std::size_t holds);

// Reads the members a record's sections description names (see fields.h) from
// the record's object, as FieldsFromJson reads its fields. A derived member
// is checked where it stands, unless its sources come later.
class SectionsFromJson : public FieldsFromJson {
  public:
    SectionsFromJson(Members& members, DeferredMembers& deferred)
        : FieldsFromJson(members),
          deferred_(deferred),
          problemsAtStart_(members.place().problems().count()) {}

    template <typename Record>
    void fields(Record& record) {
        readFieldsJson(members(), record);
    }
    template <typename Record>
    void record(std::string_view name, Record& record) {
        const std::optional<JsonValue> value = members().required(name);
        if (!value) return;
        Members inner(*value, members().place().member(name));
        readFieldsJson(inner, record);
        inner.finish();
    }
    template <typename Record>
    void records(std::string_view name, std::vector<Record>& records) {
        const std::optional<JsonValue> list = members().list(name);
        if (!list) return;
        // Sized before the elements are read, because readElements writes through a bare pointer
        // and checks no bounds.
        records.resize(list->size());
        readElements(name, *list, records.data());
    }
    template <typename Record, std::size_t N>
    void fixedRecords(std::string_view name, std::array<Record, N>& records, FixedCount count) {
        const std::optional<JsonValue> list = members().list(name);
        if (!list) return;
        // The count must be exactly N: a longer list would be written past the array, and a
        // shorter one would leave records unread.
        if (list->size() != N) {
            members().place().member(name).problem(fixedCountProblem(list->size(), count, N));
            return;
        }
        readElements(name, *list, records.data());
    }
    template <typename Describe>
    void object(std::string_view name, Describe describe) {
        if (const std::optional<JsonValue> value = members().required(name))
            readObject(*value, name, describe);
    }
    // Reads a table given as a list of entries that each name their own index. `places` receives
    // the accepted indexes in document order, repeats included; an entry with a bad index adds
    // none, so positions in `places` and in the list may then differ. The walk is not needed,
    // since the list itself says which entries there are.
    template <typename Walk, typename Describe>
    void entries(std::string_view name, EntryTable table, std::vector<std::size_t>& places,
                 Walk /*walk*/, Describe describe) {
        places.clear();
        const std::optional<JsonValue> list = members().list(name);
        if (!list) return;
        const Place place = members().place().member(name);
        // Made signed before 1 is taken off, so an empty table gives the range 0 to -1, which no
        // index meets, instead of wrapping round.
        const auto last = static_cast<std::int64_t>(table.count) - 1;
        JsonValue element = list->first();
        for (std::size_t i = 0; i < list->size(); ++i, element = element.next()) {
            Members entry(element, place.element(i));
            if (const auto at = entry.wholeNumber(table.index, 0, last)) {
                places.push_back(static_cast<std::size_t>(*at));
                SectionsFromJson sections(entry, deferred_);
                describe(sections, places.back());
            }
            entry.finish();
        }
    }
    void systemPair(std::string_view name, std::uint8_t& total, std::uint8_t& undamaged) {
        const std::optional<JsonValue> value = members().required(name);
        if (!value) return;
        if (const auto pair = systemPairOf(*value, members().place().member(name))) {
            total = (*pair)[0];
            undamaged = (*pair)[1];
        }
    }
    void flag(std::string_view name, bool& field) {
        if (const auto value = members().flag(name)) field = *value;
    }
    template <typename Enum, std::size_t N>
    void choice(std::string_view name, Enum& field, const std::array<std::string_view, N>& names) {
        const std::optional<std::string_view> value = members().choice(name, names);
        if (!value) return;
        // The name's position becomes the enum's value, so `names` must follow the enumerators'
        // values from 0: the third name gives the value 2.
        const auto at = std::find(names.begin(), names.end(), *value);
        field = static_cast<Enum>(at - names.begin());
    }
    // When the record does not hold the word, the member is not looked up here and the field keeps
    // its value.
    void optionalWord(std::string_view name, std::int32_t& field, bool held) {
        if (held) word(name, field);
    }
    template <typename Describe>
    void nullable(std::string_view name, bool& isNull, std::string_view flag, Describe describe) {
        const std::optional<JsonValue> value = members().required(name);
        if (!value) return;
        isNull = value->isNull();
        // The flag only repeats what the value shows, so it may be left out, but if given it must
        // agree: a null value with the flag false is a problem. The value decides in either case.
        const std::optional<JsonValue> given = members().optional(flag);
        if (given && !(given->isBool() && given->boolValue() == isNull))
            members().place().member(flag).problem(nullableProblem(*given, name, isNull));
        if (!isNull) readObject(*value, name, describe);
    }
    // Nothing to do: nullable() has already read the flag along with the value it is derived from.
    void nullFlag(std::string_view /*name*/, bool /*isNull*/, std::string_view /*nullable*/) {}
    template <typename Pair>
    void derivedSystemPair(std::string_view name, Pair /*pair*/, DerivedFrom /*from*/) {
        // Pushed even when the member is absent; skipping it would shift later values onto the
        // wrong pairs when they are checked.
        deferred_.given.push_back(members().optional(name));
    }
    // Checked once the members before it were read without problems.
    template <std::size_t N>
    void derivedName(std::string_view name, std::string_view value,
                     const std::array<NamedByte, N>& sources) {
        const std::optional<JsonValue> given = members().optional(name);
        // `value` comes from sources read earlier. If one of them was refused, the field does not
        // hold what the document gives, and a mismatch reported here would be misleading.
        if (!given || members().place().problems().count() != problemsAtStart_) return;
        if (given->isString() && given->stringValue() == value) return;
        members().place().member(name).problem(misderivedName(*given, value, sources));
    }
    // The runs must give each byte without a name once, in order.
    template <std::size_t N, typename Named>
    void unnamedRuns(std::string_view name, std::array<std::uint8_t, N>& block, const Named& named);

  private:
    // The inner visitor takes its own problem count at the start, so problems from before this
    // object do not stop the checks of derived names within it.
    template <typename Describe>
    void readObject(JsonValue value, std::string_view name, Describe describe) {
        Members inner(value, members().place().member(name));
        SectionsFromJson sections(inner, deferred_);
        describe(sections);
        inner.finish();
    }
    template <typename Record>
    void readElements(std::string_view name, JsonValue list, Record* records) {
        const Place place = members().place().member(name);
        JsonValue element = list.first();
        for (std::size_t i = 0; i < list.size(); ++i, element = element.next()) {
            Members record(element, place.element(i));
            readFieldsJson(record, records[i]);
            record.finish();
        }
    }

    DeferredMembers& deferred_;
    // The problem count when this visitor was made; any difference from it means something has
    // been refused since.
    std::int64_t problemsAtStart_;
};

// Names each source with its value, so that the reader sees what to edit: sources a = 3 and b = 7
// give "is derived from a 3 and b 7", followed by the expected name.
template <std::size_t N>
std::string misderivedName(JsonValue given, std::string_view value,
                           const std::array<NamedByte, N>& sources) {
    std::string from;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) from += " and ";
        from += std::string(sources[i].name) + ' ' + std::to_string(sources[i].value);
    }
    return shownValue(given) + " is derived from " + from + " (" + quotedDocumentText(value) +
           "); change those instead";
}

template <std::size_t N, typename Named>
void SectionsFromJson::unnamedRuns(std::string_view name, std::array<std::uint8_t, N>& block,
                                   const Named& named) {
    const std::optional<JsonValue> list = members().list(name);
    if (!list) return;
    const Place place = members().place().member(name);
    // `expected` is where the next run must begin. With 8 bytes of which 2 and 3 are named, it
    // starts at 0; a run of 2 bytes there moves it to 4, past the named ones. A run may also stop
    // early: 1 byte at 0 makes the next run begin at 1.
    std::size_t expected = named.next(0, false);  // the next byte without a name
    JsonValue element = list->first();
    for (std::size_t i = 0; i < list->size(); ++i, element = element.next()) {
        const Place runPlace = place.element(i);
        Members run(element, runPlace);
        const auto offset = run.wholeNumber("offset", 0, N - 1);
        const std::optional<Bytes> bytes = run.hexBytes("bytes");
        run.finish();
        if (!offset || !bytes) return;
        const auto at = static_cast<std::size_t>(*offset);
        // Cut off at the next named byte, so a run that reaches into one comes out shorter than
        // its bytes and is refused: in the same block, 3 bytes at 0 end at 2, and 2 is not 3.
        const std::size_t end = std::min(named.next(at, true), at + bytes->size());
        if (at != expected || end - at != bytes->size() || bytes->empty()) {
            runPlace.problem("the bytes without names begin at " + std::to_string(expected) +
                             " and run to " + std::to_string(named.next(expected, true)) +
                             "; this run gives " + std::to_string(bytes->size()) + " bytes at " +
                             std::to_string(at));
            // Later runs are not looked at, since their expected offsets depend on this one. Runs
            // already copied stay in the block.
            return;
        }
        std::copy(bytes->begin(), bytes->end(), block.begin() + static_cast<std::ptrdiff_t>(at));
        expected = named.next(end, false);
    }
    // Catches runs that stop too soon, an empty list among them. A block whose bytes are all named
    // needs no run.
    if (expected < N) {
        place.problem("gives no run for the bytes without names at " + std::to_string(expected));
    }
}

// Reads a record's sections from the members of its object.
template <typename Record, typename... Extra>
void readSectionsJson(Members& members, DeferredMembers& deferred, Record& record,
                      Extra&... extra) {
    // The extra arguments go to the description in the order given, by reference, so it can fill
    // them for the caller, as with the `places` of a ship.
    SectionsFromJson sections(members, deferred);
    describeSections(sections, record, extra...);
}

}  // namespace dbmaint
