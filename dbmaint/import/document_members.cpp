/*
 * Turns parsed JSON values into the typed values that records are made of, and reports what does
 * not fit together with the path where it stands. A conversion that fails reports its problem and
 * returns nothing or false, so the caller can go on and gather further problems. Members reads one
 * object by name: each lookup starts behind the last member found, which keeps a document in the
 * expected order cheap to read. Its finish belongs after all lookups, because it reports the
 * members that none of them read.
 */
#include "document_members.h"

#include <algorithm>
#include <array>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <limits>

#include "code_page.h"

namespace dbmaint {

namespace {

// The limits of a 32-bit word, held in 64 bits so that a parsed number is compared with them
// before it is narrowed.
constexpr std::int64_t kWordLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kWordHighest = std::numeric_limits<std::int32_t>::max();

// The byte a character of a document's text stands for. The document gives
// the five bytes the code page leaves unassigned as the control characters
// of the same number.
std::optional<unsigned char> codePageByteOf(char32_t character) {
    switch (character) {
        case 0x81:
        case 0x8D:
        case 0x8F:
        case 0x90:
        case 0x9D:
            return static_cast<unsigned char>(character);
        default:
            return sds::text::windows1252Of(character);
    }
}

// Each character's value as a hexadecimal digit; 0xFF for the others.
constexpr std::array<std::uint8_t, 256> kHexDigitValues = [] {
    std::array<std::uint8_t, 256> values{};
    // A digit's value never exceeds 0x0F, so the high four bits of 0xFF mark a character that is
    // no digit. decodeHex relies on this.
    values.fill(0xFF);
    for (int c = 0; c < 10; ++c) values['0' + c] = static_cast<std::uint8_t>(c);
    for (int c = 0; c < 6; ++c) {
        values['a' + c] = static_cast<std::uint8_t>(10 + c);
        values['A' + c] = static_cast<std::uint8_t>(10 + c);
    }
    return values;
}();

// Decodes hexadecimal digits into `into`, which holds half as many bytes.
bool decodeHex(std::string_view digits, std::uint8_t* into) {
    const auto* at = reinterpret_cast<const unsigned char*>(digits.data());
    // Gathers the bits of every looked-up value, so the loop needs no branch for each digit. "4a"
    // gives 0x04 and 0x0A, which make the byte 0x4A and leave the high four bits clear; "4g"
    // brings in 0xFF and the test after the loop fails. By then `into` has been written all the
    // same, so its contents count only when true is returned.
    std::uint8_t notDigits = 0;
    for (std::size_t i = 0; i < digits.size() / 2; ++i, at += 2) {
        const std::uint8_t high = kHexDigitValues[at[0]];
        const std::uint8_t low = kHexDigitValues[at[1]];
        notDigits |= high | low;
        into[i] = static_cast<std::uint8_t>((high << 4) | (low & 0x0F));
    }
    return (notDigits & 0xF0) == 0;
}

// Checks only that the value is a text of even length. Whether its characters are digits shows
// when decodeHex runs, so callers must test that result too. An empty text passes and stands for
// no bytes.
std::optional<std::string_view> hexDigitsOf(JsonValue value, const Place& place) {
    if (!value.isString() || value.stringValue().size() % 2 != 0) {
        place.problem(shownValue(value) + " is not hexadecimal digits");
        return std::nullopt;
    }
    return value.stringValue();
}

// A number, true, false or null as the document's parser reads it back.
std::string scalarText(JsonValue value) {
    switch (value.kind()) {
        case JsonValue::Kind::Bool:
            return value.boolValue() ? "true" : "false";
        case JsonValue::Kind::Int64:
            return std::to_string(value.int64Value());
        case JsonValue::Kind::Uint64:
            return std::to_string(value.uint64Value());
        case JsonValue::Kind::Double:
            // A whole number written with a point or an exponent is shown plainly, 5e3 as 5000;
            // others keep the text that stands for them.
            if (value.wholeness() == Wholeness::Whole) return std::to_string(value.wholeValue());
            return std::string(value.numberText());
        case JsonValue::Kind::Null:
        case JsonValue::Kind::String:
        case JsonValue::Kind::Array:
        case JsonValue::Kind::Object:
        case JsonValue::Kind::Skipped:
            break;
    }
    return "null";
}

std::string rangeText(std::int64_t lowest, std::int64_t highest) {
    return std::to_string(lowest) + " to " + std::to_string(highest);
}

}  // namespace

// Once the list is full a problem is only counted, which saves building a path that would not be
// shown.
void Place::problem(std::string_view what) const {
    if (problems_->full()) {
        problems_->countOne();
    } else {
        problems_->add(path(), what);
    }
}

// Built from the outermost place inwards, by recursion: a member of the fourth element of objects
// comes out as objects[3].name. The document itself has no outer place and an empty path, so its
// members get no leading dot. The outer places are reached through pointers and must still exist
// when this runs.
std::string Place::path() const {
    if (outer_ == nullptr) return {};
    std::string path = outer_->path();
    if (element_) return path + '[' + std::to_string(index_) + ']';
    return path.empty() ? pathMember(name_) : path + '.' + pathMember(name_);
}

std::string shownValue(JsonValue value) {
    switch (value.kind()) {
        case JsonValue::Kind::String:
            return quotedDocumentText(value.stringValue());
        case JsonValue::Kind::Object:
            return "{...}";
        case JsonValue::Kind::Array:
            return "[...]";
        case JsonValue::Kind::Skipped:
            return "...";
        case JsonValue::Kind::Null:
        case JsonValue::Kind::Bool:
        case JsonValue::Kind::Int64:
        case JsonValue::Kind::Uint64:
        case JsonValue::Kind::Double:
            break;
    }
    return scalarText(value);
}

// Compares by value and not by text. Integers are equal across the signed and unsigned kinds,
// lists must agree in order, and objects may have their members in any order.
bool sameJson(JsonValue given, const boost::json::value& expected) {
    switch (given.kind()) {
        case JsonValue::Kind::Null:
            return expected.is_null();
        case JsonValue::Kind::Bool:
            return expected.is_bool() && expected.get_bool() == given.boolValue();
        case JsonValue::Kind::Int64:
            if (expected.is_int64()) return expected.get_int64() == given.int64Value();
            // The sign is tested before the cast: without that, -1 would turn into the largest
            // unsigned value and could match it.
            return expected.is_uint64() && given.int64Value() >= 0 &&
                   expected.get_uint64() == static_cast<std::uint64_t>(given.int64Value());
        case JsonValue::Kind::Uint64:
            if (expected.is_uint64()) return expected.get_uint64() == given.uint64Value();
            return expected.is_int64() && expected.get_int64() >= 0 &&
                   static_cast<std::uint64_t>(expected.get_int64()) == given.uint64Value();
        case JsonValue::Kind::Double:
            return expected.is_double() && expected.get_double() == given.doubleValue();
        case JsonValue::Kind::String:
            return expected.is_string() &&
                   std::string_view(expected.get_string().data(), expected.get_string().size()) ==
                       given.stringValue();
        case JsonValue::Kind::Array: {
            // Equal sizes are settled first, so the loop below can step through both lists
            // together without running past the end of the given one.
            if (!expected.is_array() || expected.get_array().size() != given.size()) return false;
            JsonValue element = given.first();
            for (const boost::json::value& wanted : expected.get_array()) {
                if (!sameJson(element, wanted)) return false;
                element = element.next();
            }
            return true;
        }
        case JsonValue::Kind::Object: {
            // With equal sizes, finding each expected member with an equal value is enough; the
            // given members need no second pass.
            if (!expected.is_object() || expected.get_object().size() != given.size()) return false;
            for (const boost::json::key_value_pair& wanted : expected.get_object()) {
                JsonValue member = given;
                const std::string_view key(wanted.key().data(), wanted.key().size());
                if (!given.find(key, member) || !sameJson(member, wanted.value())) return false;
            }
            return true;
        }
        case JsonValue::Kind::Skipped:
            break;
    }
    return false;
}

// Gives the number when it is whole and within both limits, which are themselves allowed. For the
// limits 0 and 255, 5.0 gives 5, 5.5 is reported as not a whole number, and 300 as outside 0 to
// 255.
std::optional<std::int64_t> wholeNumberOf(JsonValue value, const Place& place, std::int64_t lowest,
                                          std::int64_t highest) {
    std::optional<std::int64_t> number;
    bool tooLarge = false;
    if (value.isInt64()) {
        number = value.int64Value();
    } else if (value.isUint64()) {
        // The value is left out of `number` and marked too large, so that the message speaks of
        // the range and does not deny that it is whole.
        tooLarge = true;
    } else if (value.isDouble()) {
        // 5.0 and 5e3 are whole numbers as well, as their texts say.
        if (value.wholeness() == Wholeness::Whole) number = value.wholeValue();
        tooLarge = value.wholeness() == Wholeness::TooLarge;
    }
    if (!number && !tooLarge) {
        place.problem(shownValue(value) + " is not a whole number");
        return std::nullopt;
    }
    // The order matters: `number` is empty when tooLarge is set, and must not be read then.
    if (tooLarge || *number < lowest || *number > highest) {
        place.problem(shownValue(value) + " is outside " + rangeText(lowest, highest));
        return std::nullopt;
    }
    return number;
}

std::optional<bool> flagOf(JsonValue value, const Place& place) {
    if (!value.isBool()) {
        place.problem(shownValue(value) + " is not true or false");
        return std::nullopt;
    }
    return value.boolValue();
}

std::optional<DbString> textOf(JsonValue value, const Place& place) {
    if (!value.isString()) {
        place.problem(shownValue(value) + " is not a text");
        return std::nullopt;
    }
    std::string_view rest = value.stringValue();
    // Its length is written in a word.
    const auto tooLong = [&](std::size_t length) {
        // Measured in bytes of the code page, the form the length word counts, and not in bytes of
        // UTF-8.
        if (length <= static_cast<std::size_t>(kWordHighest)) return false;
        place.problem("holds more characters than a text of a save database can");
        return true;
    };
    // A text of ASCII characters is its own bytes in the code page.
    if (std::all_of(rest.begin(), rest.end(), [](char c) { return (c & 0x80) == 0; })) {
        if (tooLong(rest.size())) return std::nullopt;
        return DbString(rest);
    }
    DbString text;
    text.reserve(rest.size());
    while (!rest.empty()) {
        // The parser let only well-formed UTF-8 through.
        const std::optional<sds::text::Utf8Character> next = sds::text::decodeUtf8(rest);
        // Each character becomes one byte however long its UTF-8 is: an e with an acute accent
        // takes two bytes in the document and becomes the single byte 0xE9.
        const std::optional<unsigned char> byte =
            next ? codePageByteOf(next->character) : std::nullopt;
        if (!byte) {
            place.problem(shownValue(value) + " holds a character that Windows-1252 lacks");
            return std::nullopt;
        }
        text += static_cast<char>(*byte);
        rest.remove_prefix(next->length);
    }
    // Checked only after conversion, because the UTF-8 form may be longer than the text that
    // results.
    if (tooLong(text.size())) return std::nullopt;
    return text;
}

// The text must fill the field exactly: a field of 4 bytes takes 8 digits. With a wrong length the
// field is left untouched, but with a wrong character it has already been overwritten, so a caller
// must not use it after false.
bool hexInto(JsonValue value, const Place& place, std::span<std::uint8_t> into) {
    const std::optional<std::string_view> digits = hexDigitsOf(value, place);
    if (!digits) return false;
    if (digits->size() / 2 != into.size()) {
        place.problem(shownValue(value) + " holds " + std::to_string(digits->size() / 2) +
                      " bytes; the field holds " + std::to_string(into.size()));
        return false;
    }
    if (!decodeHex(*digits, into.data())) {
        place.problem(shownValue(value) + " is not hexadecimal digits");
        return false;
    }
    return true;
}

// For fields without a fixed size: the digits decide how many bytes there are, and an empty text
// gives an empty list, which differs from the nothing returned on a problem.
std::optional<Bytes> hexOf(JsonValue value, const Place& place) {
    const std::optional<std::string_view> digits = hexDigitsOf(value, place);
    if (!digits) return std::nullopt;
    Bytes bytes(digits->size() / 2);
    if (!decodeHex(*digits, bytes.data())) {
        place.problem(shownValue(value) + " is not hexadecimal digits");
        return std::nullopt;
    }
    return bytes;
}

std::optional<JsonValue> listOf(JsonValue value, const Place& place) {
    if (value.isArray()) return value;
    place.problem(shownValue(value) + " is not a list");
    return std::nullopt;
}

// A value that is no object is reported once, here. isObject_ then stays false, and later lookups
// and finish return quietly, so that one mistake does not bring a "missing" for each member
// expected.
Members::Members(JsonValue value, const Place& place) : place_(place) {
    if (!value.isObject()) {
        place_.problem(shownValue(value) + " is not an object");
        return;
    }
    object_ = value;
    isObject_ = true;
    size_ = value.size();
    if (size_ > 0) next_ = value.first();
}

// Looks through the members in a circle. With five members and the search standing at index 3, it
// tries 3 and 4, then 0, 1 and 2. Members asked for in document order are thus found at the first
// try, and any other order still works.
std::optional<JsonValue> Members::search(std::string_view name, bool required) {
    if (!isObject_) return std::nullopt;
    // From the one after the last found to the end, then from the start.
    std::size_t index = nextIndex_;
    JsonValue member = next_;
    if (object_.findAmong(name, index, size_, member)) {
        found(member, index);
        return member;
    }
    index = 0;
    member = object_.first();
    // Stops where the first search began, as the members from there on have been tried already.
    if (object_.findAmong(name, index, std::min(nextIndex_, size_), member)) {
        found(member, index);
        return member;
    }
    if (required) place_.member(name).problem("missing");
    return std::nullopt;
}

std::optional<JsonValue> Members::required(std::string_view name) {
    return find(name, true);
}

std::optional<JsonValue> Members::optional(std::string_view name) {
    return find(name, false);
}
// Nothing is returned both for a missing member and for an unfit one, and either has been reported
// by then. The limits are included.
std::optional<std::int64_t> Members::wholeNumber(std::string_view name, std::int64_t lowest,
                                                 std::int64_t highest) {
    const std::optional<JsonValue> value = required(name);
    if (!value) return std::nullopt;
    // Most numbers are whole and in range: they need no place.
    if (value->isInt64() && value->int64Value() >= lowest && value->int64Value() <= highest) {
        return value->int64Value();
    }
    return wholeNumberOf(*value, place_.member(name), lowest, highest);
}

std::optional<std::int32_t> Members::word(std::string_view name) {
    const std::optional<std::int64_t> number = wholeNumber(name, kWordLowest, kWordHighest);
    if (!number) return std::nullopt;
    // The range check above has made sure that the value fits, so the cast loses nothing.
    return static_cast<std::int32_t>(*number);
}

std::optional<std::uint8_t> Members::byte(std::string_view name) {
    const std::optional<std::int64_t> number = wholeNumber(name, 0, 255);
    if (!number) return std::nullopt;
    return static_cast<std::uint8_t>(*number);
}

std::optional<bool> Members::flag(std::string_view name) {
    const std::optional<JsonValue> value = required(name);
    if (!value) return std::nullopt;
    return flagOf(*value, place_.member(name));
}

std::optional<DbString> Members::text(std::string_view name) {
    const std::optional<JsonValue> value = required(name);
    if (!value) return std::nullopt;
    return textOf(*value, place_.member(name));
}

// False also covers a missing member, in which case the field keeps what it held.
bool Members::hex(std::string_view name, std::span<std::uint8_t> into) {
    const std::optional<JsonValue> value = required(name);
    return value && hexInto(*value, place_.member(name), into);
}

std::optional<Bytes> Members::hexBytes(std::string_view name) {
    const std::optional<JsonValue> value = required(name);
    if (!value) return std::nullopt;
    return hexOf(*value, place_.member(name));
}

// The view returned is the caller's own word from `known` and not the document's text, so it does
// not depend on how long the document is kept. Words are compared exactly, including case.
std::optional<std::string_view> Members::choice(std::string_view name,
                                                std::span<const std::string_view> known) {
    const std::optional<JsonValue> value = required(name);
    if (!value) return std::nullopt;
    if (value->isString()) {
        const std::string_view given = value->stringValue();
        for (const std::string_view word : known) {
            if (word == given) return word;
        }
    }
    // The list of choices is put together only on failure, from `known` itself, so the message
    // names just the words that are accepted.
    std::string choices;
    for (const std::string_view word : known) {
        choices += choices.empty() ? "" : ", ";
        choices += word;
    }
    place_.member(name).problem(shownValue(*value) + " is none of " + choices);
    return std::nullopt;
}

std::optional<JsonValue> Members::list(std::string_view name) {
    const std::optional<JsonValue> value = required(name);
    if (!value) return std::nullopt;
    return listOf(*value, place_.member(name));
}

// Reports each member that no lookup has read, which catches misspelt names. Calling it before the
// last lookup would report members that are still to be read.
void Members::finish() {
    // When as many members were found as the object has, none can be left over, and the walk is
    // spared.
    if (!isObject_ || foundCount_ == size_) return;
    JsonValue member = object_.first();
    for (std::size_t at = 0; at < size_; ++at, member = member.next()) {
        // A superseded member is passed over without a "no such member", since its name may well
        // be a known one.
        if (member.wasRead() || member.superseded()) continue;
        place_.member(member.key()).problem("no such member");
    }
}

}  // namespace dbmaint
