#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "byte_cursor.h"
#include "text_list.h"

// A record's fields are described once, in its own header, as a function
//
//     template <typename Fields, Described<tRecord> Record>
//     void describeFields(Fields& f, Record& record);
//
// that names every field of a stretch of the record in file order, each by
// the member name the JSON document gives it (for a person, by a FieldName
// that adds its label and range: labelled("closing_turn", "closing turn"))
// and by its kind:
//
//     f.byte(name, field)          an unsigned byte
//     f.word(name, field)          a signed 32-bit word
//     f.words(name, field)         a run of them (std::array<std::int32_t, N>)
//     f.bytes(name, field)         bytes no rule reads (std::array<std::uint8_t, N>)
//     f.text(name, field)          a length word and the text, in the game's code page
//     f.fixedText(name, field)     a text of as many bytes as the field holds
//     f.texts(name, field)         a count word, then that many texts (a TextList)
//     f.code(name, field, names)   a word whose values have names; `names`
//                                  says which, and the document gives the name
//                                  beside the code as a derived member
//     f.codes(name, field, names)  a count word, then that many coded words;
//                                  the document gives their names as a list
//     f.derivedFlag(name, value)   facts the document gives for its readers,
//     f.derivedNumber(name, value) which follow from other fields and are no
//     f.derivedCode(name, value, names)  fields of their own; a text among
//     f.derivedText(name, value)   them is a std::string of plain ASCII
//     mapCoordinate(f, name, field, axis)  a word that is a column or a row
//                                  of the galaxy map (see below)
//
// A field without a label is plain (an unnamed word, a copy): a person sees
// it as the record's bytes. A list's count of 0 or less is an empty list; a count the rest of the
// input cannot hold fails the reading before anything is allocated.
//
// Reading, writing, the JSON document and the search for values no record of
// the game holds (implausible_values.h) run the same description with the
// visitors below, the export's and that search's; Record is const for those
// that only look.
// What no list expresses (a size word derived at write time, a count that
// sizes a list of records, a layout two words choose, bytes kept as read) is
// a small named step beside the description.
//
// The sections of a record's object in the document that are no flat list of
// fields are described once more, beside its fields, as a function
//
//     template <typename Sections, Described<tRecord> Record>
//     void describeSections(Sections& f, Record& record, ...);
//
// that names the document's members after the fields in document order. Its
// visitors (the document's writer, reader and schema, the checks after the
// reading and the import's table of member names) have every method above
// the description calls, and these:
//
//     f.fields(record)            the record's described fields, as members
//                                 of the object open
//     f.record(name, record)      a member that is an object of them
//     f.records(name, list)       a list of records (a std::vector), each an
//                                 object of its fields
//     f.fixedRecords(name, list, count)  as many records as the std::array
//                                 holds; `count` words a wrong count
//     f.object(name, describe)    a member that is an object whose members
//                                 `describe(f)` names
//     f.entries(name, table, places, walk, describe)  the entries of a fixed
//                                 table (EntryTable) the record uses, each an
//                                 object of its index and what
//                                 `describe(f, index)` names; `places` are
//                                 those listed, `walk()` those the record's
//                                 bytes give
//     f.systemPair(name, total, undamaged)  a system's two bytes, given as
//                                 [total, undamaged]
//     f.flag(name, field)         a bool the record keeps beside its bytes
//     f.choice(name, field, names)  an enum given by its name in `names`
//     f.optionalWord(name, field, held)  a word only some layouts hold
//     f.nullable(name, isNull, flag, describe)  an object, or null when the
//                                 record holds none of it; `flag` names the
//                                 derived member that tells which
//     f.nullFlag(name, isNull, nullable)  that derived member
//     f.derivedSystemPair(name, pair, from)  such a pair the bytes give;
//                                 `from` words where
//     f.derivedName(name, value, sources)  a text the named bytes give
//     f.unnamedRuns(name, block, named)  the bytes of a block no member names,
//                                 as runs
namespace dbmaint {

// The version of the JSON document's layout, which the document names in
// `schema_version` and docs/sds.schema.json describes; it grows with every
// change a reader of the document would notice.
inline constexpr int kJsonSchemaVersion = 2;

// The values a field can hold where they are fewer than its kind's, both
// included.
struct FieldRange {
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
};

// How fields that share a label are shown to a person as one value.
enum class Joined : std::uint8_t {
    Alone,
    Size,         // the first by the second: "10 x 8"
    Place,        // a column and a row: "(3,4)"
    OverMaximum,  // a maximum, then the current value shown over it: "7/10"
};

// Which names a coded word's values have.
enum class CodeNames {
    Race,
    Rank,
    ShipClass,
    Flags,  // the words of the set status bits of a captain
    Terrain,
    Planet,
    Base,
    Difficulty,
};

// A word of a run that a person sees on its own, the others of the run
// being plain.
struct WordSlot {
    std::size_t index = 0;
    std::string_view label;
    Joined joined = Joined::Alone;
    bool coded = false;
    CodeNames names = CodeNames::Race;
};

// How a field is named: the document's member, and for a person its label
// (the word the editors and the report use for it) and range. It stands for
// the member's name wherever a visitor needs no more.
class FieldName {
  public:
    // A plain field.
    constexpr FieldName(const char* member) : member_(member) {}  // NOLINT
    constexpr FieldName(std::string_view member, std::string_view label) noexcept
        : member_(member), label_(label) {}
    constexpr FieldName(std::string_view member, std::string_view label, FieldRange range) noexcept
        : member_(member), label_(label), range_(range), ranged_(true) {}

    constexpr operator std::string_view() const { return member_; }  // NOLINT
    constexpr std::string_view member() const { return member_; }
    constexpr std::string_view label() const { return label_; }
    constexpr bool plain() const { return label_.empty() && slots_.empty(); }
    constexpr bool ranged() const { return ranged_; }
    constexpr FieldRange range() const { return range_; }
    constexpr Joined joined() const { return joined_; }
    // Of a run of words: those a person sees on their own.
    constexpr std::span<const WordSlot> slots() const { return slots_; }

    // The same field, shown as one value with the others of its label.
    constexpr FieldName joinedAs(Joined joined) const {
        FieldName name = *this;
        name.joined_ = joined;
        return name;
    }
    // The same run of words, some of them labelled.
    constexpr FieldName withSlots(std::span<const WordSlot> slots) const {
        FieldName name = *this;
        name.slots_ = slots;
        return name;
    }
    // The same word, whose values a person sees by the names of a table,
    // though the document gives only the number.
    constexpr FieldName namedBy(CodeNames names) const {
        FieldName name = *this;
        name.named_ = true;
        name.names_ = names;
        return name;
    }
    constexpr bool named() const { return named_; }
    constexpr CodeNames names() const { return names_; }

  private:
    std::string_view member_;
    std::string_view label_;
    FieldRange range_;
    bool ranged_ = false;
    Joined joined_ = Joined::Alone;
    std::span<const WordSlot> slots_;
    bool named_ = false;
    CodeNames names_ = CodeNames::Race;
};

// A field a person sees by its label, and where given, within a range.
constexpr FieldName labelled(std::string_view member, std::string_view label) {
    return {member, label};
}
constexpr FieldName labelled(std::string_view member, std::string_view label, std::int64_t lowest,
                             std::int64_t highest) {
    return {member, label, FieldRange{lowest, highest}};
}

// The record a description is run on, const or not: `template <typename
// Fields, Described<tNewsStory> News> void describeFields(Fields&, News&)`.
template <typename T, typename Record>
concept Described = std::same_as<std::remove_const_t<T>, Record>;

// The name of a code's value in its table. A captain's status bits name a
// set of words (flagNames()) and have no one name: nothing for Flags.
std::string_view nameOfCode(std::int32_t value, CodeNames names);

// Whether the value is one the game writes for such a code: one its table
// names, or the code for none of a planet or a base (0). A captain's status
// bits are a set, and every set is one the game can write.
bool isNamedCode(std::int32_t value, CodeNames names);

// A coded word and the document's member for the name of its value.
struct CodeField {
    std::string_view nameMember;  // "race_name"
    CodeNames names;
};

// Which of the galaxy map's dimensions a coordinate runs along.
enum class MapAxis { Column, Row };

// A word that is a column or a row of the galaxy map, numbered from 0. A
// visitor that looks at places has a method `mapCoordinate(name, field,
// axis)`; to every other one it is the word it is in the file.
template <typename Fields, typename Word>
void mapCoordinate(Fields& f, FieldName name, Word& field, MapAxis axis) {
    if constexpr (requires { f.mapCoordinate(name, field, axis); }) {
        f.mapCoordinate(name, field, axis);
    } else {
        f.word(name, field);
    }
}

// How the document words a fixed list of records given with the wrong count:
// "holds 3 bays; a ship has 4".
struct FixedCount {
    std::string_view items;   // "bays"
    std::string_view holder;  // "a ship"
};

// A table of `count` entries of which a record uses some, each listed with
// its index as the member `index`; at most `mostListed` are, those that
// `chosenBy` chooses.
struct EntryTable {
    std::string_view index;  // "place"
    std::size_t count = 0;
    std::size_t mostListed = 0;
    std::string_view chosenBy;  // "the drone racks"
};

// A byte a derived member follows from, by its member name.
struct NamedByte {
    std::string_view name;
    std::uint8_t value = 0;
};

// Where the bytes a derived member follows from are given.
struct DerivedFrom {
    std::string_view what;   // "the weapon hardpoints"
    std::string_view where;  // "systems_block_rest"
};

// A visitor that looks at no field of a description: one that looks at some
// derives from it and names only those (its own hide these).
class FieldsPassedOver {
  public:
    void byte(std::string_view /*name*/, std::uint8_t /*field*/) {}
    void word(std::string_view /*name*/, std::int32_t /*field*/) {}
    template <std::size_t N>
    void words(std::string_view /*name*/, const std::array<std::int32_t, N>& /*field*/) {}
    template <std::size_t N>
    void bytes(std::string_view /*name*/, const std::array<std::uint8_t, N>& /*field*/) {}
    void text(std::string_view /*name*/, const DbString& /*field*/) {}
    template <std::size_t N>
    void fixedText(std::string_view /*name*/, const std::array<std::uint8_t, N>& /*field*/) {}
    void texts(std::string_view /*name*/, const TextList& /*field*/) {}
    void code(std::string_view /*name*/, std::int32_t /*field*/, CodeField /*code*/) {}
    void codes(std::string_view /*name*/, const std::vector<std::int32_t>& /*field*/,
               CodeField /*code*/) {}
    void derivedFlag(std::string_view /*name*/, bool /*value*/) {}
    void derivedNumber(std::string_view /*name*/, std::int64_t /*value*/) {}
    void derivedCode(std::string_view /*name*/, std::int32_t /*value*/, CodeField /*code*/) {}
    void derivedText(std::string_view /*name*/, const std::string& /*value*/) {}
};

// Reads every field described, in order.
class FieldReader {
  public:
    explicit FieldReader(ByteCursor& in) : in_(in) {}

    void byte(std::string_view /*name*/, std::uint8_t& field) { field = in_.u8(); }
    void word(std::string_view /*name*/, std::int32_t& field) { field = in_.i32(); }
    template <std::size_t N>
    void words(std::string_view /*name*/, std::array<std::int32_t, N>& field) {
        in_.i32s(field);
    }
    template <std::size_t N>
    void bytes(std::string_view /*name*/, std::array<std::uint8_t, N>& field) {
        in_.bytes(field);
    }
    void text(std::string_view /*name*/, DbString& field) { in_.dbString(field); }
    template <std::size_t N>
    void fixedText(std::string_view /*name*/, std::array<std::uint8_t, N>& field) {
        in_.bytes(field);
    }
    void texts(std::string_view /*name*/, TextList& field) {
        field.clear();
        const std::int32_t count = in_.i32();
        if (!in_.canHold(count, kListItemMinBytes)) return;
        const auto texts = static_cast<std::size_t>(std::max(count, 0));
        field.reserve(texts, textBytesAhead(texts));
        for (std::size_t i = 0; i < texts && !in_.failed(); ++i)
            field.push_back(in_.dbStringView());
    }
    void code(std::string_view /*name*/, std::int32_t& field, CodeField /*code*/) {
        field = in_.i32();
    }
    void codes(std::string_view /*name*/, std::vector<std::int32_t>& field, CodeField /*code*/) {
        field.clear();
        const std::int32_t count = in_.i32();
        if (!in_.canHold(count, kListItemMinBytes)) return;
        field.reserve(static_cast<std::size_t>(std::max(count, 0)));
        for (std::int32_t i = 0; i < count && !in_.failed(); ++i) field.push_back(in_.i32());
    }
    void derivedFlag(std::string_view /*name*/, bool /*value*/) {}
    void derivedNumber(std::string_view /*name*/, std::int64_t /*value*/) {}
    void derivedCode(std::string_view /*name*/, std::int32_t /*value*/, CodeField /*code*/) {}
    void derivedText(std::string_view /*name*/, const std::string& /*value*/) {}

  private:
    // Every item of a list starts with a word: a text's length, or the code.
    static constexpr std::size_t kListItemMinBytes = 4;

    // The bytes of the next `count` texts, their length words left out, as
    // far as the input holds them.
    std::size_t textBytesAhead(std::size_t count) const {
        ByteCursor ahead = in_.limitedTo(in_.size());
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < count && !ahead.failed(); ++i)
            bytes += ahead.dbStringView().size();
        return bytes;
    }

    ByteCursor& in_;
};

// Writes every field described, in order.
class FieldWriter {
  public:
    explicit FieldWriter(ByteSink& out) : out_(out) {}

    void byte(std::string_view /*name*/, std::uint8_t field) { out_.u8(field); }
    void word(std::string_view /*name*/, std::int32_t field) { out_.i32(field); }
    template <std::size_t N>
    void words(std::string_view /*name*/, const std::array<std::int32_t, N>& field) {
        out_.i32s(field);
    }
    template <std::size_t N>
    void bytes(std::string_view /*name*/, const std::array<std::uint8_t, N>& field) {
        out_.bytes(field);
    }
    void text(std::string_view /*name*/, const DbString& field) { out_.dbString(field); }
    template <std::size_t N>
    void fixedText(std::string_view /*name*/, const std::array<std::uint8_t, N>& field) {
        out_.bytes(field);
    }
    void texts(std::string_view /*name*/, const TextList& field) {
        out_.i32(static_cast<std::int32_t>(field.size()));
        for (const std::string_view text : field) {
            out_.dbString(text);
            out_.betweenItems();
        }
    }
    void code(std::string_view /*name*/, std::int32_t field, CodeField /*code*/) {
        out_.i32(field);
    }
    void codes(std::string_view /*name*/, const std::vector<std::int32_t>& field,
               CodeField /*code*/) {
        out_.i32(static_cast<std::int32_t>(field.size()));
        for (const std::int32_t code : field) {
            out_.i32(code);
            out_.betweenItems();
        }
    }
    void derivedFlag(std::string_view /*name*/, bool /*value*/) {}
    void derivedNumber(std::string_view /*name*/, std::int64_t /*value*/) {}
    void derivedCode(std::string_view /*name*/, std::int32_t /*value*/, CodeField /*code*/) {}
    void derivedText(std::string_view /*name*/, const std::string& /*value*/) {}

  private:
    ByteSink& out_;
};

// Reads, then writes, the fields a description names.
template <typename Record>
void readFields(ByteCursor& in, Record& record) {
    FieldReader reader(in);
    describeFields(reader, record);
}
template <typename Record>
void writeFields(ByteSink& out, const Record& record) {
    FieldWriter writer(out);
    describeFields(writer, record);
}

}  // namespace dbmaint
