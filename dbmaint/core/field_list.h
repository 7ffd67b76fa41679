#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fields.h"

namespace dbmaint {

// What a form needs to know of a field: how the document names it, how a
// person does, what kind of value it holds and, for a labelled field, the
// values it may take. A derived value is shown, never edited.
struct ListedField {
    std::string_view member;
    std::string_view label;  // empty for a plain field
    std::string_view kind;   // "byte", "word", "words", "bytes", "text", "texts", "code", ...
    std::size_t count = 1;   // the values of a run of words or bytes
    bool ranged = false;
    FieldRange range;
    bool derived = false;
};

// Lists the fields of a description in file order.
class FieldListing {
  public:
    void byte(FieldName name, std::uint8_t /*field*/) { add(name, "byte"); }
    void word(FieldName name, std::int32_t /*field*/) { add(name, "word"); }
    template <std::size_t N>
    void words(FieldName name, const std::array<std::int32_t, N>& /*field*/) {
        add(name, "words", N);
    }
    template <std::size_t N>
    void bytes(FieldName name, const std::array<std::uint8_t, N>& /*field*/) {
        add(name, "bytes", N);
    }
    void text(FieldName name, const DbString& /*field*/) { add(name, "text"); }
    template <std::size_t N>
    void fixedText(FieldName name, const std::array<std::uint8_t, N>& /*field*/) {
        add(name, "fixed text", N);
    }
    void texts(FieldName name, const TextList& /*field*/) { add(name, "texts"); }
    void code(FieldName name, std::int32_t /*field*/, CodeField /*code*/) { add(name, "code"); }
    void codes(FieldName name, const std::vector<std::int32_t>& /*field*/, CodeField /*code*/) {
        add(name, "codes");
    }
    void mapCoordinate(FieldName name, std::int32_t /*field*/, MapAxis axis) {
        add(name, axis == MapAxis::Column ? "map column" : "map row");
    }
    void derivedFlag(FieldName name, bool /*value*/) { addDerived(name, "flag"); }
    void derivedNumber(FieldName name, std::int64_t /*value*/) { addDerived(name, "number"); }
    void derivedCode(FieldName name, std::int32_t /*value*/, CodeField /*code*/) {
        addDerived(name, "code");
    }
    void derivedText(FieldName name, const std::string& /*value*/) { addDerived(name, "text"); }

    const std::vector<ListedField>& fields() const { return fields_; }

  private:
    void add(FieldName name, std::string_view kind, std::size_t count = 1) {
        fields_.push_back(
            {name.member(), name.label(), kind, count, name.ranged(), name.range(), false});
    }
    void addDerived(FieldName name, std::string_view kind) {
        add(name, kind);
        fields_.back().derived = true;
    }

    std::vector<ListedField> fields_;
};

// The fields a record's description names.
template <typename Record>
std::vector<ListedField> listedFields(const Record& record) {
    FieldListing listing;
    describeFields(listing, record);
    return listing.fields();
}

}  // namespace dbmaint
