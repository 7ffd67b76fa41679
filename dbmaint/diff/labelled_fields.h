#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "../core/fields.h"
#include "diff_report.h"
#include "diff_text.h"

// The differences a person reads in a record are those of its labelled
// fields, found by running the record's description over both records:
// every labelled field that differs is a line "label: before -> after" (a
// code with its name, a text quoted, a list as the entries added and
// removed). Plain fields show only as the bytes that differ.
namespace dbmaint {

// A value of a labelled field as read: formatted only where it differs.
// It points into the record it came from.
struct ShownPart {
    enum class Kind : std::uint8_t { Number, Code, Text, Bytes, Words };
    Kind kind = Kind::Number;
    CodeNames names = CodeNames::Race;  // of a code
    std::int64_t number = 0;            // of a number or a code
    std::string_view text;
    std::span<const std::uint8_t> bytes;
    std::span<const std::int32_t> words;

    bool operator==(const ShownPart& other) const;
};

// A labelled field as a person sees it: one value (of the parts the fields
// of its label give, two at most), or a list of texts or of codes.
struct ShownField {
    std::string_view label;
    Joined joined = Joined::Alone;
    std::array<ShownPart, 2> parts{};
    std::size_t partCount = 0;
    const TextList* texts = nullptr;
    const std::vector<std::int32_t>* codes = nullptr;
    CodeNames names = CodeNames::Race;  // of the codes

    bool isList() const { return texts != nullptr || codes != nullptr; }
};

// The value of a field that is no list, its parts joined: "7/10".
std::string shownValue(const ShownField& field);

// Collects the labelled fields of a record, in file order, as they are shown.
// The record must outlive it.
// A derived value follows from fields that show for themselves: the base
// passes over it.
class ShownFields : public FieldsPassedOver {
  public:
    void byte(FieldName name, std::uint8_t field) {
        if (!name.plain()) shown(name, number(field));
    }
    void word(FieldName name, std::int32_t field) {
        if (name.plain()) return;
        shown(name, name.named() ? code(field, name.names()) : number(field));
    }
    template <std::size_t N>
    void words(FieldName name, const std::array<std::int32_t, N>& field) {
        if (!name.slots().empty()) {
            for (const WordSlot& slot : name.slots()) {
                if (slot.index < N) slotShown(slot, field[slot.index]);
            }
            return;
        }
        if (name.plain()) return;
        ShownPart part;
        part.kind = ShownPart::Kind::Words;
        part.words = field;
        shown(name, part);
    }
    template <std::size_t N>
    void bytes(FieldName name, const std::array<std::uint8_t, N>& field) {
        if (name.plain()) return;
        ShownPart part;
        part.kind = ShownPart::Kind::Bytes;
        part.bytes = field;
        shown(name, part);
    }
    void text(FieldName name, const DbString& field) {
        if (!name.plain()) shown(name, text(field));
    }
    template <std::size_t N>
    void fixedText(FieldName name, const std::array<std::uint8_t, N>& field) {
        if (!name.plain()) {
            shown(name, text({reinterpret_cast<const char*>(field.data()), field.size()}));
        }
    }
    void texts(FieldName name, const TextList& field) {
        if (!name.plain()) fields_.push_back(listOf(name, &field, nullptr, CodeNames::Race));
    }
    void code(FieldName name, std::int32_t field, CodeField code) {
        if (!name.plain()) shown(name, this->code(field, code.names));
    }
    void codes(FieldName name, const std::vector<std::int32_t>& field, CodeField code) {
        if (!name.plain()) fields_.push_back(listOf(name, nullptr, &field, code.names));
    }
    void mapCoordinate(FieldName name, std::int32_t field, MapAxis /*axis*/) { word(name, field); }

    const std::vector<ShownField>& fields() const { return fields_; }

    // A coded value by its name and number: "Drevak (1)".
    static std::string codeShown(std::int32_t value, CodeNames names);
    // Bytes as pairs of hexadecimal digits: "5a 00".
    static std::string hexShown(std::span<const std::uint8_t> bytes);

  private:
    static ShownPart number(std::int64_t value) {
        ShownPart part;
        part.number = value;
        return part;
    }
    static ShownPart code(std::int32_t value, CodeNames names) {
        ShownPart part;
        part.kind = ShownPart::Kind::Code;
        part.names = names;
        part.number = value;
        return part;
    }
    static ShownPart text(std::string_view value) {
        ShownPart part;
        part.kind = ShownPart::Kind::Text;
        part.text = value;
        return part;
    }
    static ShownField listOf(FieldName name, const TextList* texts,
                             const std::vector<std::int32_t>* codes, CodeNames names) {
        ShownField list;
        list.label = name.label();
        list.texts = texts;
        list.codes = codes;
        list.names = names;
        return list;
    }
    void shown(FieldName name, const ShownPart& part) { shown(name.label(), name.joined(), part); }
    void shown(std::string_view label, Joined joined, const ShownPart& part);
    void slotShown(const WordSlot& slot, std::int32_t value);

    std::vector<ShownField> fields_;
};

// The lines of the labelled fields that differ, in file order. Records of
// one kind have the same labelled fields, except where a layout leaves some
// out: those are compared where they are in both.
void reportShownChanges(const std::vector<ShownField>& before, const std::vector<ShownField>& after,
                        DiffReport& report);

// Entries added and removed, one line each; a list that holds the same
// entries in another order says so once.
void reportListChanges(std::string_view label, const std::vector<std::string>& before,
                       const std::vector<std::string>& after, DiffReport& report);

template <typename Record>
void diffLabelledFields(const Record& before, const Record& after, DiffReport& report) {
    ShownFields a;
    ShownFields b;
    describeFields(a, before);
    describeFields(b, after);
    reportShownChanges(a.fields(), b.fields(), report);
}

// Where the value of a field of any kind stands in the record it was taken
// from.
using FieldValue = std::variant<const std::uint8_t*, const std::int32_t*,
                                std::span<const std::int32_t>, std::span<const std::uint8_t>,
                                const DbString*, const TextList*, const std::vector<std::int32_t>*>;

// Takes where a record's labelled fields stand, in file order. The record
// must outlive it.
class LabelledValues : public FieldsPassedOver {
  public:
    void byte(FieldName name, const std::uint8_t& field) { take(name, &field); }
    void word(FieldName name, const std::int32_t& field) { take(name, &field); }
    template <std::size_t N>
    void words(FieldName name, const std::array<std::int32_t, N>& field) {
        if (!name.slots().empty()) {
            for (const WordSlot& slot : name.slots()) {
                if (slot.index < N) add(name, &field[slot.index]);
            }
            return;
        }
        take(name, std::span<const std::int32_t>(field));
    }
    template <std::size_t N>
    void bytes(FieldName name, const std::array<std::uint8_t, N>& field) {
        take(name, std::span<const std::uint8_t>(field));
    }
    void text(FieldName name, const DbString& field) { take(name, &field); }
    template <std::size_t N>
    void fixedText(FieldName name, const std::array<std::uint8_t, N>& field) {
        bytes(name, field);
    }
    void texts(FieldName name, const TextList& field) { take(name, &field); }
    void code(FieldName name, const std::int32_t& field, CodeField /*code*/) { take(name, &field); }
    void codes(FieldName name, const std::vector<std::int32_t>& field, CodeField /*code*/) {
        take(name, &field);
    }
    void mapCoordinate(FieldName name, const std::int32_t& field, MapAxis /*axis*/) {
        take(name, &field);
    }

    struct Taken {
        std::string_view member;
        FieldValue value;
    };
    const std::vector<Taken>& values() const { return values_; }

  private:
    template <typename Value>
    void take(FieldName name, Value value) {
        if (!name.plain()) add(name, value);
    }
    template <typename Value>
    void add(FieldName name, Value value) {
        values_.push_back({name.member(), FieldValue(value)});
    }

    std::vector<Taken> values_;
};

// Gives a record's labelled fields the values of another record of its kind,
// field by field in file order, as far as both have the same.
class LabelledValuesGiven : public FieldsPassedOver {
  public:
    explicit LabelledValuesGiven(const std::vector<LabelledValues::Taken>& values)
        : values_(values) {}

    void byte(FieldName name, std::uint8_t& field) { give(name, field); }
    void word(FieldName name, std::int32_t& field) { give(name, field); }
    template <std::size_t N>
    void words(FieldName name, std::array<std::int32_t, N>& field) {
        if (!name.slots().empty()) {
            for (const WordSlot& slot : name.slots()) {
                if (slot.index < N) giveSlot(name, field[slot.index]);
            }
            return;
        }
        giveAll(name, field);
    }
    template <std::size_t N>
    void bytes(FieldName name, std::array<std::uint8_t, N>& field) {
        giveAll(name, field);
    }
    void text(FieldName name, DbString& field) { give(name, field); }
    template <std::size_t N>
    void fixedText(FieldName name, std::array<std::uint8_t, N>& field) {
        bytes(name, field);
    }
    void texts(FieldName name, TextList& field) { give(name, field); }
    void code(FieldName name, std::int32_t& field, CodeField /*code*/) { give(name, field); }
    void codes(FieldName name, std::vector<std::int32_t>& field, CodeField /*code*/) {
        give(name, field);
    }
    void mapCoordinate(FieldName name, std::int32_t& field, MapAxis /*axis*/) { give(name, field); }

  private:
    // Where the value taken for this field stands, or nothing once the two
    // records part ways.
    template <typename Value>
    const Value* next(FieldName name) {
        if (next_ == values_.size()) return nullptr;
        const LabelledValues::Taken& taken = values_[next_];
        const Value* value = std::get_if<Value>(&taken.value);
        if (taken.member != name.member() || value == nullptr) {
            next_ = values_.size();
            return nullptr;
        }
        ++next_;
        return value;
    }
    template <typename Field>
    void give(FieldName name, Field& field) {
        if (name.plain()) return;
        if (const auto* value = next<const Field*>(name)) field = **value;
    }
    void giveSlot(FieldName name, std::int32_t& field) {
        if (const auto* value = next<const std::int32_t*>(name)) field = **value;
    }
    template <typename Element, std::size_t N>
    void giveAll(FieldName name, std::array<Element, N>& field) {
        if (name.plain()) return;
        const auto* value = next<std::span<const Element>>(name);
        if (value != nullptr && value->size() == N)
            std::copy(value->begin(), value->end(), field.begin());
    }

    const std::vector<LabelledValues::Taken>& values_;
    std::size_t next_ = 0;
};

// `into` given the labelled fields of `from`.
template <typename Record>
void adoptLabelledFields(const Record& from, Record& into) {
    LabelledValues taken;
    describeFields(taken, from);
    LabelledValuesGiven given(taken.values());
    describeFields(given, into);
}

}  // namespace dbmaint
