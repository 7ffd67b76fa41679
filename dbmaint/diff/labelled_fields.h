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

// A labelled field as a person sees it: one value (of the parts the fields
// of its label give), or a list's entries.
struct ShownField {
    std::string_view label;
    bool isList = false;
    Joined joined = Joined::Alone;
    std::vector<std::string> parts;
    std::vector<std::string> entries;
};

// The value of a field that is no list, its parts joined.
std::string shownValue(const ShownField& field);

// Collects the labelled fields of a record, in file order, as they are shown.
class ShownFields {
  public:
    void byte(FieldName name, std::uint8_t field) {
        if (!name.plain()) shown(name, std::to_string(field));
    }
    void word(FieldName name, std::int32_t field) {
        if (name.plain()) return;
        shown(name, name.named() ? codeShown(field, name.names()) : std::to_string(field));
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
        std::string value;
        for (std::size_t i = 0; i < N; ++i) value += (i == 0 ? "" : "/") + std::to_string(field[i]);
        shown(name, value);
    }
    template <std::size_t N>
    void bytes(FieldName name, const std::array<std::uint8_t, N>& field) {
        if (!name.plain()) shown(name, hexShown(field));
    }
    void text(FieldName name, const DbString& field) {
        if (!name.plain()) shown(name, quotedText(field));
    }
    template <std::size_t N>
    void fixedText(FieldName name, const std::array<std::uint8_t, N>& field) {
        if (!name.plain()) {
            shown(name, quotedText({reinterpret_cast<const char*>(field.data()), field.size()}));
        }
    }
    void texts(FieldName name, const TextList& field);
    void code(FieldName name, std::int32_t field, CodeField code) {
        if (!name.plain()) shown(name, codeShown(field, code.names));
    }
    void codes(FieldName name, const std::vector<std::int32_t>& field, CodeField code);
    void mapCoordinate(FieldName name, std::int32_t field, MapAxis /*axis*/) { word(name, field); }
    // A derived value follows from fields that show for themselves.
    void derivedFlag(std::string_view /*name*/, bool /*value*/) {}
    void derivedNumber(std::string_view /*name*/, std::int64_t /*value*/) {}
    void derivedCode(std::string_view /*name*/, std::int32_t /*value*/, CodeField /*code*/) {}
    void derivedText(std::string_view /*name*/, const std::string& /*value*/) {}

    const std::vector<ShownField>& fields() const { return fields_; }

    // A coded value by its name and number: "Drevak (1)".
    static std::string codeShown(std::int32_t value, CodeNames names);
    // Bytes as pairs of hexadecimal digits: "5a 00".
    static std::string hexShown(std::span<const std::uint8_t> bytes);

  private:
    void shown(FieldName name, std::string value) {
        shown(name.label(), name.joined(), std::move(value));
    }
    void shown(std::string_view label, Joined joined, std::string value);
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

// The value of a field of any kind, as a description hands it over.
using FieldValue = std::variant<std::uint8_t, std::int32_t, std::vector<std::int32_t>,
                                std::vector<std::uint8_t>, DbString, TextList>;

// Takes the values of a record's labelled fields, in file order.
class LabelledValues {
  public:
    void byte(FieldName name, std::uint8_t field) { take(name, field); }
    void word(FieldName name, std::int32_t field) { take(name, field); }
    template <std::size_t N>
    void words(FieldName name, const std::array<std::int32_t, N>& field) {
        if (!name.slots().empty()) {
            for (const WordSlot& slot : name.slots()) {
                if (slot.index < N) add(name, field[slot.index]);
            }
            return;
        }
        if (!name.plain()) take(name, std::vector<std::int32_t>(field.begin(), field.end()));
    }
    template <std::size_t N>
    void bytes(FieldName name, const std::array<std::uint8_t, N>& field) {
        if (!name.plain()) take(name, std::vector<std::uint8_t>(field.begin(), field.end()));
    }
    void text(FieldName name, const DbString& field) { take(name, field); }
    template <std::size_t N>
    void fixedText(FieldName name, const std::array<std::uint8_t, N>& field) {
        bytes(name, field);
    }
    void texts(FieldName name, const TextList& field) { take(name, field); }
    void code(FieldName name, std::int32_t field, CodeField /*code*/) { take(name, field); }
    void codes(FieldName name, const std::vector<std::int32_t>& field, CodeField /*code*/) {
        take(name, field);
    }
    void mapCoordinate(FieldName name, std::int32_t field, MapAxis /*axis*/) { take(name, field); }
    void derivedFlag(std::string_view /*name*/, bool /*value*/) {}
    void derivedNumber(std::string_view /*name*/, std::int64_t /*value*/) {}
    void derivedCode(std::string_view /*name*/, std::int32_t /*value*/, CodeField /*code*/) {}
    void derivedText(std::string_view /*name*/, const std::string& /*value*/) {}

    struct Taken {
        std::string_view member;
        FieldValue value;
    };
    std::vector<Taken>& values() { return values_; }

  private:
    template <typename Value>
    void take(FieldName name, const Value& value) {
        if (!name.plain()) add(name, value);
    }
    // Made in place: a value moved into the list would be copied again.
    template <typename Value>
    void add(FieldName name, const Value& value) {
        Taken& taken = values_.emplace_back();
        taken.member = name.member();
        taken.value.template emplace<Value>(value);
    }

    std::vector<Taken> values_;
};

// Gives a record's labelled fields the values taken from another record of
// its kind, field by field in file order, as far as both have the same.
class LabelledValuesGiven {
  public:
    explicit LabelledValuesGiven(std::vector<LabelledValues::Taken>& values) : values_(values) {}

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
        giveAll<std::vector<std::int32_t>>(name, field);
    }
    template <std::size_t N>
    void bytes(FieldName name, std::array<std::uint8_t, N>& field) {
        giveAll<std::vector<std::uint8_t>>(name, field);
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
    void derivedFlag(std::string_view /*name*/, bool /*value*/) {}
    void derivedNumber(std::string_view /*name*/, std::int64_t /*value*/) {}
    void derivedCode(std::string_view /*name*/, std::int32_t /*value*/, CodeField /*code*/) {}
    void derivedText(std::string_view /*name*/, const std::string& /*value*/) {}

  private:
    // The value taken for this field, or nothing once the two part ways.
    template <typename Value>
    Value* next(FieldName name) {
        if (name.plain() || next_ == values_.size()) return nullptr;
        return nextOf<Value>(name);
    }
    template <typename Value>
    Value* nextOf(FieldName name) {
        if (next_ == values_.size()) return nullptr;
        LabelledValues::Taken& taken = values_[next_];
        Value* value = std::get_if<Value>(&taken.value);
        if (taken.member != name.member() || value == nullptr) {
            next_ = values_.size();
            return nullptr;
        }
        ++next_;
        return value;
    }
    template <typename Value>
    void give(FieldName name, Value& field) {
        if (Value* value = next<Value>(name)) field = std::move(*value);
    }
    void giveSlot(FieldName name, std::int32_t& field) {
        if (const std::int32_t* value = nextOf<std::int32_t>(name)) field = *value;
    }
    template <typename List, typename Array>
    void giveAll(FieldName name, Array& field) {
        const List* value = next<List>(name);
        if (value != nullptr && value->size() == field.size()) {
            std::copy(value->begin(), value->end(), field.begin());
        }
    }

    std::vector<LabelledValues::Taken>& values_;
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
