/*
 * Checks members that repeat what a record's fields already give. DerivedMembers calls in here
 * once the fields are read, passing the value they lead to; a member that is present and differs
 * becomes a problem at its own place. No field is changed here, so the record keeps the value of
 * its plain fields.
 */
#include "fields_from_json.h"

namespace dbmaint {

namespace {

// Numbers of either sign and written either way compare by value.
bool sameValue(const boost::json::value& given, const boost::json::value& expected) {
    if (given.is_number() && expected.is_number()) {
        boost::json::error_code ec;
        // A fraction such as 2.5, or a number beyond signed 64 bits, sets ec and counts as
        // different, while 3.0 converts exactly and equals 3. Plain == would hold 3.0 and 3 apart.
        const std::int64_t a = given.to_number<std::int64_t>(ec);
        if (ec) return false;
        return a == expected.to_number<std::int64_t>();
    }
    return given == expected;
}

}  // namespace

void DerivedMembers::expectName(std::string_view member, const boost::json::value& expected,
                                const std::string& source, std::string_view field) {
    const boost::json::value* given = members_.optional(member);
    if (given == nullptr || sameValue(*given, expected)) return;
    members_.place().member(member).problem(shownValue(*given) + " is derived from " + source +
                                            " (" + shownDerived(boost::json::serialize(expected)) +
                                            "); change " + std::string(field) + " instead");
}

void DerivedMembers::expect(std::string_view member, const boost::json::value& expected) {
    const boost::json::value* given = members_.optional(member);
    if (given == nullptr || sameValue(*given, expected)) return;
    members_.place().member(member).problem(
        shownValue(*given) + " is derived from the other fields, which give " +
        boost::json::serialize(expected) + "; change those instead");
}

}  // namespace dbmaint
