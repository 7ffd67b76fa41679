/*
 * Checks the members a document derives from a record's fields against the values those fields now
 * hold, so the fields must have been read first. Each check asks for its member through
 * `optional`, which also marks it as known, so `finish` won't name it even when its value is
 * wrong. An absent member passes quietly, and a differing one becomes a problem at its place while
 * the record stays as it was.
 */
#include "fields_from_json.h"

#include <limits>
#include <optional>

namespace dbmaint {

namespace {

// A number that is exactly a whole number of 64 bits.
std::optional<std::int64_t> exactWholeNumber(JsonValue number) {
    if (number.isInt64()) return number.int64Value();
    if (number.isUint64()) {
        // Checked before the cast, which would turn a larger number into a negative one.
        if (number.uint64Value() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(number.uint64Value());
    }
    if (number.wholeness() != Wholeness::Whole) return std::nullopt;
    return number.wholeValue();
}

// Numbers of either sign and written either way compare by value.
bool sameValue(JsonValue given, const boost::json::value& expected) {
    if (given.isNumber() && expected.is_number()) {
        const std::optional<std::int64_t> a = exactWholeNumber(given);
        // A fraction or a number out of range gives nothing and so never matches. `expected` must
        // itself fit 64 signed bits, as `to_number` throws otherwise.
        return a && *a == expected.to_number<std::int64_t>();
    }
    return sameJson(given, expected);
}

// Whether `given` is the list of the names of `codes`.
bool namesOfCodes(JsonValue given, const std::vector<std::int32_t>& codes, CodeNames names) {
    // Equal sizes let the loop walk both lists in step; no codes match only an empty list.
    if (!given.isArray() || given.size() != codes.size()) return false;
    JsonValue name = given.first();
    for (std::size_t i = 0; i < codes.size(); ++i, name = name.next()) {
        if (!sameValue(name, codeNameValue(codes[i], names))) return false;
    }
    return true;
}

// The names of `codes` as a problem line shows them: no more of them than
// fill its first bytes, each name taking at least two and a comma.
boost::json::array shownNamesOfCodes(const std::vector<std::int32_t>& codes, CodeNames names) {
    boost::json::array shown;
    // 200 / 3 is 66, so at most 67 names are made. With brackets and commas they take at least 202
    // bytes, so `shownDerived` still cuts the text and shows that it goes on.
    for (std::size_t i = 0; i < codes.size() && i <= kDerivedBytes / 3; ++i)
        shown.push_back(codeNameValue(codes[i], names));
    return shown;
}

}  // namespace

void DerivedMembers::codes(std::string_view name, const std::vector<std::int32_t>& field,
                           CodeField code) {
    const std::optional<JsonValue> given = members_.optional(code.nameMember);
    if (!given || namesOfCodes(*given, field, code.names)) return;
    // The names are put into a list only here, once a mismatch is certain.
    misderived(code.nameMember, *given,
               boost::json::serialize(shownNamesOfCodes(field, code.names)), std::string(name),
               name);
}

void DerivedMembers::expectName(std::string_view member, const boost::json::value& expected,
                                const std::string& source, std::string_view field) {
    const std::optional<JsonValue> given = members_.optional(member);
    if (!given || sameValue(*given, expected)) return;
    misderived(member, *given, boost::json::serialize(expected), source, field);
}

void DerivedMembers::misderived(std::string_view member, JsonValue given, std::string_view expected,
                                const std::string& source, std::string_view field) {
    // For a field `race` holding 0 the line reads like: "b" is derived from race 0 ("a"); change
    // race instead.
    members_.place().member(member).problem(shownValue(given) + " is derived from " + source +
                                            " (" + shownDerived(expected) + "); change " +
                                            std::string(field) + " instead");
}

// Used where no single field can be named as the one to change.
void DerivedMembers::expect(std::string_view member, const boost::json::value& expected) {
    const std::optional<JsonValue> given = members_.optional(member);
    if (!given || sameValue(*given, expected)) return;
    members_.place().member(member).problem(
        shownValue(*given) + " is derived from the other fields, which give " +
        boost::json::serialize(expected) + "; change those instead");
}

}  // namespace dbmaint
