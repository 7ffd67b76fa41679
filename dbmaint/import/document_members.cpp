/*
 * Turns parsed JSON values into the plain types a database record needs, and reports each value
 * that does not fit instead of throwing. A Members object wraps one JSON object: its typed readers
 * look a member up through `find`, then hand the value and its Place to the free functions that
 * check and convert it. Those return nothing on failure, after adding a problem to the
 * DocumentProblems that all Places of a document share, so a reader can go on and gather more.
 * `finish` belongs after the last read, because it reports whatever has not been asked for by
 * then.
 */
#include "document_members.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "code_page.h"

namespace dbmaint {

namespace json = boost::json;

namespace {

constexpr std::int64_t kWordLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kWordHighest = std::numeric_limits<std::int32_t>::max();

// The byte a character of a document's text stands for. The document gives
// the five bytes the code page leaves unassigned as the control characters
// of the same number.
std::optional<unsigned char> codePageByteOf(char32_t character) {
    // These five must be caught before the general conversion: U+0081 becomes byte 0x81 here,
    // while a character such as U+20AC goes on to `windows1252Of`.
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

std::optional<std::uint8_t> hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
    return std::nullopt;
}

// Decodes hexadecimal digits into `into`, which holds half as many bytes.
bool decodeHex(std::string_view digits, std::uint8_t* into) {
    // Needs an even number of digits, since it reads `digits[at + 1]` unchecked; `hexDigitsOf`
    // ensures that. "4aF0" gives 0x4A, 0xF0. On a bad digit the bytes before it have already been
    // written.
    for (std::size_t at = 0; at < digits.size(); at += 2) {
        const std::optional<std::uint8_t> high = hexDigitValue(digits[at]);
        const std::optional<std::uint8_t> low = hexDigitValue(digits[at + 1]);
        if (!high || !low) return false;
        into[at / 2] = static_cast<std::uint8_t>((*high << 4) | *low);
    }
    return true;
}

// Checks only that the value is a string of even length; the digits themselves are checked by
// `decodeHex`, which is why its callers report the same problem again. An empty string passes as
// zero bytes.
const json::string* hexDigitsOf(const json::value& value, const Place& place) {
    const json::string* digits = value.if_string();
    if (digits == nullptr || digits->size() % 2 != 0) {
        place.problem(shownValue(value) + " is not hexadecimal digits");
        return nullptr;
    }
    return digits;
}

std::string rangeText(std::int64_t lowest, std::int64_t highest) {
    return std::to_string(lowest) + " to " + std::to_string(highest);
}

}  // namespace

// Once the kept lines are full, the path is not built, as nobody would see it; the problem still
// counts towards the total.
void Place::problem(std::string_view what) const {
    if (problems_->full()) {
        problems_->countOne();
    } else {
        problems_->add(path(), what);
    }
}

// Recurses to the outermost place first, so the text grows from left to right. The document itself
// has an empty path, which is why a top-level member gets no leading dot: "objects", then
// "objects[3]", then "objects[3].prestige".
std::string Place::path() const {
    if (outer_ == nullptr) return {};
    std::string path = outer_->path();
    if (element_) return path + '[' + std::to_string(index_) + ']';
    return path.empty() ? pathMember(name_) : path + '.' + pathMember(name_);
}

std::string shownValue(const json::value& value) {
    switch (value.kind()) {
        case json::kind::string:
            return quotedDocumentText({value.get_string().data(), value.get_string().size()});
        case json::kind::object:
            return "{...}";
        case json::kind::array:
            return "[...]";
        case json::kind::null:
        case json::kind::bool_:
        case json::kind::int64:
        case json::kind::uint64:
        case json::kind::double_:
            break;
    }
    return json::serialize(value);
}

std::optional<std::int64_t> wholeNumberOf(const json::value& value, const Place& place,
                                          std::int64_t lowest, std::int64_t highest) {
    std::optional<std::int64_t> number;
    bool tooLarge = false;
    // The parser yields uint64 only for integers above the int64 range, so that kind is too large
    // without a look at its value.
    if (value.is_int64()) {
        number = value.get_int64();
    } else if (value.is_uint64()) {
        tooLarge = true;
    } else if (value.is_double()) {
        // 5.0 and 5e3 are whole numbers as well.
        const double d = value.get_double();
        if (std::trunc(d) == d) {
            // The limit lies below 2^63 (about 9.22e18), beyond which the cast would be undefined.
            // 5e3 becomes 5000, 5.5 stays without a number, and 1e300 or -1e300 counts as too
            // large.
            if (std::fabs(d) < 9.0e18) {
                number = static_cast<std::int64_t>(d);
            } else {
                tooLarge = true;
            }
        }
    }
    if (!number && !tooLarge) {
        place.problem(shownValue(value) + " is not a whole number");
        return std::nullopt;
    }
    // `tooLarge` has to be tested first: `number` is empty in that case and must not be
    // dereferenced.
    if (tooLarge || *number < lowest || *number > highest) {
        place.problem(shownValue(value) + " is outside " + rangeText(lowest, highest));
        return std::nullopt;
    }
    return number;
}

std::optional<bool> flagOf(const json::value& value, const Place& place) {
    if (!value.is_bool()) {
        place.problem(shownValue(value) + " is not true or false");
        return std::nullopt;
    }
    return value.get_bool();
}

std::optional<DbString> textOf(const json::value& value, const Place& place) {
    const json::string* utf8 = value.if_string();
    if (utf8 == nullptr) {
        place.problem(shownValue(value) + " is not a text");
        return std::nullopt;
    }
    std::string_view rest(utf8->data(), utf8->size());
    DbString text;
    // Each character takes at least one byte in UTF-8 and exactly one in the result, so the text
    // never outgrows this.
    text.reserve(rest.size());
    while (!rest.empty()) {
        // The parser let only well-formed UTF-8 through.
        const std::optional<sds::text::Utf8Character> next = sds::text::decodeUtf8(rest);
        // A byte exists only when `next` does, so the check below also covers the use of
        // `next->length`.
        const std::optional<unsigned char> byte =
            next ? codePageByteOf(next->character) : std::nullopt;
        if (!byte) {
            place.problem(shownValue(value) + " holds a character that Windows-1252 lacks");
            return std::nullopt;
        }
        text += static_cast<char>(*byte);
        rest.remove_prefix(next->length);
    }
    return text;
}

bool hexInto(const json::value& value, const Place& place, std::span<std::uint8_t> into) {
    const json::string* digits = hexDigitsOf(value, place);
    if (digits == nullptr) return false;
    // `decodeHex` writes without knowing the size of its target, so the lengths must agree before
    // it runs. Digits "0a1B" fit only a field of 2 bytes. When a digit is bad, `into` may be left
    // partly overwritten.
    if (digits->size() / 2 != into.size()) {
        place.problem(shownValue(value) + " holds " + std::to_string(digits->size() / 2) +
                      " bytes; the field holds " + std::to_string(into.size()));
        return false;
    }
    if (!decodeHex({digits->data(), digits->size()}, into.data())) {
        place.problem(shownValue(value) + " is not hexadecimal digits");
        return false;
    }
    return true;
}

// The digits decide the size. An empty string gives empty Bytes, which differs from the nothing
// returned on failure.
std::optional<Bytes> hexOf(const json::value& value, const Place& place) {
    const json::string* digits = hexDigitsOf(value, place);
    if (digits == nullptr) return std::nullopt;
    Bytes bytes(digits->size() / 2);
    if (!decodeHex({digits->data(), digits->size()}, bytes.data())) {
        place.problem(shownValue(value) + " is not hexadecimal digits");
        return std::nullopt;
    }
    return bytes;
}

const json::array* listOf(const json::value& value, const Place& place) {
    const json::array* list = value.if_array();
    if (list == nullptr) place.problem(shownValue(value) + " is not a list");
    return list;
}

// Keeps a pointer into `value`, which must outlive this object, as must the place that `place` is
// in. For a value that is no object, `found_` stays empty and `object_` null, which `find` and
// `finish` test before anything else.
Members::Members(const json::value& value, const Place& place)
    : object_(value.if_object()), place_(place) {
    if (object_ == nullptr) {
        place_.problem(shownValue(value) + " is not an object");
        return;
    }
    found_.resize(object_->size());
}

const json::value* Members::find(std::string_view name, bool required) {
    if (object_ == nullptr) return nullptr;
    const json::key_value_pair* begin = object_->begin();
    std::size_t at = next_;
    // With members a, b, c read in that order, each is found at `next_` without a search. Asking
    // for c right after a searches, finds index 2 and moves `next_` to 3. A missing member leaves
    // `next_` where it was, so a skipped optional one does not break the run.
    if (at >= object_->size() || begin[at].key() != name) {
        const auto found = object_->find(name);
        if (found == object_->end()) {
            if (required) place_.member(name).problem("missing");
            return nullptr;
        }
        at = static_cast<std::size_t>(found - begin);
    }
    next_ = at + 1;
    // A member asked for twice counts once, so `foundCount_` can be compared with the object's
    // size in `finish`.
    if (!found_[at]) {
        found_[at] = true;
        ++foundCount_;
    }
    return &begin[at].value();
}

const json::value* Members::required(std::string_view name) {
    return find(name, true);
}

const json::value* Members::optional(std::string_view name) {
    return find(name, false);
}

std::optional<std::int64_t> Members::wholeNumber(std::string_view name, std::int64_t lowest,
                                                 std::int64_t highest) {
    const json::value* value = required(name);
    if (value == nullptr) return std::nullopt;
    return wholeNumberOf(*value, place_.member(name), lowest, highest);
}

std::optional<std::int32_t> Members::word(std::string_view name) {
    // The range check makes the narrowing below lossless.
    const std::optional<std::int64_t> number = wholeNumber(name, kWordLowest, kWordHighest);
    if (!number) return std::nullopt;
    return static_cast<std::int32_t>(*number);
}

std::optional<std::uint8_t> Members::byte(std::string_view name) {
    const std::optional<std::int64_t> number = wholeNumber(name, 0, 255);
    if (!number) return std::nullopt;
    return static_cast<std::uint8_t>(*number);
}

std::optional<bool> Members::flag(std::string_view name) {
    const json::value* value = required(name);
    if (value == nullptr) return std::nullopt;
    return flagOf(*value, place_.member(name));
}

std::optional<DbString> Members::text(std::string_view name) {
    const json::value* value = required(name);
    if (value == nullptr) return std::nullopt;
    return textOf(*value, place_.member(name));
}

bool Members::hex(std::string_view name, std::span<std::uint8_t> into) {
    const json::value* value = required(name);
    return value != nullptr && hexInto(*value, place_.member(name), into);
}

std::optional<Bytes> Members::hexBytes(std::string_view name) {
    const json::value* value = required(name);
    if (value == nullptr) return std::nullopt;
    return hexOf(*value, place_.member(name));
}

// The result is a view of the matching entry in `known`, not of the document, so it lives as long
// as the caller's words. Matching is exact, including case. A value that is not a string gets the
// same problem line as an unknown word.
std::optional<std::string_view> Members::choice(std::string_view name,
                                                std::span<const std::string_view> known) {
    const json::value* value = required(name);
    if (value == nullptr) return std::nullopt;
    if (const json::string* text = value->if_string()) {
        const std::string_view given(text->data(), text->size());
        for (const std::string_view word : known) {
            if (word == given) return word;
        }
    }
    std::string choices;
    for (const std::string_view word : known) {
        choices += choices.empty() ? "" : ", ";
        choices += word;
    }
    place_.member(name).problem(shownValue(*value) + " is none of " + choices);
    return std::nullopt;
}

// Null means missing or not a list, with the problem already reported; an empty list comes back as
// a valid pointer.
const json::array* Members::list(std::string_view name) {
    const json::value* value = required(name);
    if (value == nullptr) return nullptr;
    return listOf(*value, place_.member(name));
}

void Members::finish() {
    // Equal counts mean each member was asked for, so the scan is skipped. A member whose value
    // was refused is still marked as found and is not reported a second time here.
    if (object_ == nullptr || foundCount_ == object_->size()) return;
    for (std::size_t at = 0; at < object_->size(); ++at) {
        if (found_[at]) continue;
        const json::string_view key = object_->begin()[at].key();
        place_.member({key.data(), key.size()}).problem("no such member");
    }
}

}  // namespace dbmaint
