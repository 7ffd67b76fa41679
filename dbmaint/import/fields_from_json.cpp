#include "fields_from_json.h"

#include <limits>
#include <optional>

namespace dbmaint {

namespace {

// A number that is exactly a whole number of 64 bits.
std::optional<std::int64_t> exactWholeNumber(JsonValue number) {
    if (number.isInt64()) return number.int64Value();
    if (number.isUint64()) {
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
        return a && *a == expected.to_number<std::int64_t>();
    }
    return sameJson(given, expected);
}

}  // namespace

void DerivedMembers::expectName(std::string_view member, const boost::json::value& expected,
                                const std::string& source, std::string_view field) {
    const std::optional<JsonValue> given = members_.optional(member);
    if (!given || sameValue(*given, expected)) return;
    members_.place().member(member).problem(shownValue(*given) + " is derived from " + source +
                                            " (" + shownDerived(boost::json::serialize(expected)) +
                                            "); change " + std::string(field) + " instead");
}

void DerivedMembers::expect(std::string_view member, const boost::json::value& expected) {
    const std::optional<JsonValue> given = members_.optional(member);
    if (!given || sameValue(*given, expected)) return;
    members_.place().member(member).problem(
        shownValue(*given) + " is derived from the other fields, which give " +
        boost::json::serialize(expected) + "; change those instead");
}

}  // namespace dbmaint
