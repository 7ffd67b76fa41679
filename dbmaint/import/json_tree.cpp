#include "json_tree.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace dbmaint {

namespace {

// A whole number of 64 bits has at most this many digits.
constexpr std::int64_t kMostDigits = 19;
// An exponent past this makes any number too large or no whole number.
constexpr std::int64_t kLargestExponent = 1000000;

struct WholeNumber {
    Wholeness whole = Wholeness::NotWhole;
    std::int64_t value = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// What a JSON number's text (as the parser accepted it) says of it as a
// whole number: its digits, moved by its exponent, must leave no fraction.
WholeNumber wholeNumberOfText(std::string_view text) {
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++at;
    std::string_view digits;  // the significant ones, the point left out
    std::string digitsWithFraction;
    const std::size_t integerBegin = at;
    while (at < text.size() && isDigit(text[at])) ++at;
    std::int64_t scale = 0;
    digitsWithFraction.assign(text.substr(integerBegin, at - integerBegin));
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionBegin = ++at;
        while (at < text.size() && isDigit(text[at])) ++at;
        digitsWithFraction.append(text.substr(fractionBegin, at - fractionBegin));
        scale = -static_cast<std::int64_t>(at - fractionBegin);
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool down = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        std::int64_t exponent = 0;
        for (; at < text.size() && isDigit(text[at]); ++at)
            exponent = std::min(kLargestExponent, exponent * 10 + (text[at] - '0'));
        scale += down ? -exponent : exponent;
    }
    digits = digitsWithFraction;
    while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == '0') {
        digits.remove_suffix(1);
        ++scale;
    }
    if (digits.empty()) return {Wholeness::Whole, 0};
    if (scale < 0) return {Wholeness::NotWhole, 0};
    if (static_cast<std::int64_t>(digits.size()) + scale > kMostDigits)
        return {Wholeness::TooLarge, 0};
    std::uint64_t magnitude = 0;
    for (const char c : digits) magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    for (std::int64_t i = 0; i < scale; ++i) magnitude *= 10;
    constexpr auto kHighest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (magnitude > kHighest + (negative ? 1 : 0)) return {Wholeness::TooLarge, 0};
    const std::int64_t value =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return {Wholeness::Whole, value};
}

}  // namespace

void JsonTree::number(double d, std::string_view text, const SharedChunk& chunk) {
    add(JsonValue::Kind::Double, std::bit_cast<std::uint64_t>(d));
    const WholeNumber whole = wholeNumberOfText(text);
    // A number that is no whole number is shown as it was written.
    const std::string_view shown = whole.whole == Wholeness::Whole ? "" : kept(text, chunk);
    Node& added = room_.nodes[room_.used - 1];
    added.whole = whole.whole;
    if (whole.whole == Wholeness::Whole) {
        added.b = std::bit_cast<std::uint64_t>(whole.value);
    } else {
        added.text = shown.data();
        added.b = shown.size();
    }
}

bool JsonValue::find(std::string_view name, JsonValue& member) const {
    JsonValue at = first();
    for (std::size_t i = 0; i < size(); ++i, at = at.next()) {
        if (!at.superseded() && at.key() == name) {
            member = at;
            return true;
        }
    }
    return false;
}

void JsonTree::clear() {
    room_.used = 0;
    chunks_.clear();
    held_ = nullptr;
    copies_.clear();
    pending_.clear();
    open_.clear();
    packing_ = Packing::None;
    textPacked_ = false;
    numbers_.clear();
    packedText_.clear();
    packedTextEnds_.clear();
    keyGiven_ = false;
    membersGiven_ = 0;
    membersRead_ = 0;
    bytesWritten_ = 0;
}

void JsonTree::forgetReads(JsonValue value) const {
    const std::size_t end = after(value.node_);
    for (std::size_t at = value.node_; at < end; ++at) {
        if (!room_.nodes[at].read) continue;
        room_.nodes[at].read = false;
        --membersRead_;
    }
}

void JsonTree::makeRoom() {
    const std::size_t size = std::max<std::size_t>(64, 2 * room_.size);
    std::unique_ptr<Node[]> more = std::make_unique_for_overwrite<Node[]>(size);
    if (room_.used != 0) std::copy_n(room_.nodes.get(), room_.used, more.get());
    room_.nodes = std::move(more);
    room_.size = size;
}

void JsonTree::unpack() {
    Node& list = room_.nodes[open_.back()];
    const Packing packed = packing_;
    list.packing = packing_ = Packing::None;
    if (packed == Packing::Pending) return;
    // Nothing was added since the list began: its elements are the last
    // ones packed, and their nodes follow the list's.
    const auto first = static_cast<std::size_t>(list.firstPacked);
    list.text = nullptr;
    if (packed == Packing::Numbers) {
        for (std::size_t i = first; i < numbers_.size(); ++i)
            addNode(JsonValue::Kind::Int64,
                    std::bit_cast<std::uint64_t>(std::int64_t{numbers_[i]}));
        numbers_.resize(first);
        return;
    }
    const std::size_t packedTexts = packedTextEnds_.size();
    for (std::size_t i = first; i < packedTexts; ++i) {
        const std::string& copy =
            *copies_.emplace_back(std::make_unique<std::string>(packedText(i)));
        addNode(JsonValue::Kind::String, copy.size());
        room_.nodes[room_.used - 1].text = copy.data();
    }
    packedText_.resize(first == 0 ? 0 : packedTextEnds_[first - 1]);
    packedTextEnds_.resize(first);
}

void JsonTree::endPackedText(std::string_view last) {
    const std::size_t end = packedText_.size() + pending_.size() + last.size();
    // Where a text ends is held in a word; past what one can say, the list
    // is held in nodes.
    if (end > std::numeric_limits<std::uint32_t>::max()) {
        unpack();
        addNode(JsonValue::Kind::String, 0);
        textPacked_ = false;
        giveText(room_.nodes[room_.used - 1], copied(last));
        return;
    }
    packedText_.append(pending_).append(last);
    pending_.clear();
    packedTextEnds_.push_back(static_cast<std::uint32_t>(end));
}

void JsonTree::hold(const SharedChunk& chunk) {
    chunks_.push_back(chunk);
    held_ = chunk.get();
}

std::string_view JsonTree::copied(std::string_view last) {
    pending_.append(last);
    const std::string& copy = *copies_.emplace_back(std::make_unique<std::string>(pending_));
    pending_.clear();
    return copy;
}

}  // namespace dbmaint
