/*
 * Turns the labelled values collected from two records into report lines. Values arrive one by one
 * and are kept as views into their record, with two parts under one label joined into one field.
 * reportShownChanges then walks both collections in step, compares the raw values and formats only
 * those that differ, as a before-and-after line or as the entries a list gained and lost. Both
 * records must still be alive when the lines are written.
 */
#include "labelled_fields.h"

#include <algorithm>
#include <iterator>

#include "../core/name_tables.h"

namespace dbmaint {

namespace {

// What one list holds and the other does not, each entry as often as it
// is there more often.
std::vector<std::string> entriesMissingFrom(std::vector<std::string> from,
                                            std::vector<std::string> in) {
    // The parameters are copies, so sorting them leaves the callers' lists in order.
    // std::set_difference needs both sides sorted and counts repeats: {a, a, b} against {a} gives
    // {a, b}.
    std::sort(from.begin(), from.end());
    std::sort(in.begin(), in.end());
    std::vector<std::string> missing;
    std::set_difference(from.begin(), from.end(), in.begin(), in.end(),
                        std::back_inserter(missing));
    return missing;
}

// A part as a person reads it.
std::string partShown(const ShownPart& part) {
    switch (part.kind) {
        case ShownPart::Kind::Number:
            return std::to_string(part.number);
        case ShownPart::Kind::Code:
            return ShownFields::codeShown(static_cast<std::int32_t>(part.number), part.names);
        case ShownPart::Kind::Text:
            return quotedText(part.text);
        case ShownPart::Kind::Bytes:
            return ShownFields::hexShown(part.bytes);
        // Words leave the switch for the loop below, where {3, 0, 5} becomes 3/0/5.
        case ShownPart::Kind::Words:
            break;
    }
    std::string words;
    for (const std::int32_t word : part.words) {
        if (!words.empty()) words += '/';
        words += std::to_string(word);
    }
    return words;
}

// The entries of a list as a person reads them.
std::vector<std::string> entriesShown(const ShownField& list) {
    std::vector<std::string> entries;
    if (list.texts != nullptr) {
        entries.reserve(list.texts->size());
        for (const std::string_view text : *list.texts) entries.push_back(quotedText(text));
    } else if (list.codes != nullptr) {
        entries.reserve(list.codes->size());
        for (const std::int32_t code : *list.codes) {
            entries.push_back(ShownFields::codeShown(code, list.names));
        }
    }
    return entries;
}

// Compares the raw entries, order included, so equal lists are never formatted. A list of texts
// against a list of codes counts as different.
bool sameList(const ShownField& a, const ShownField& b) {
    if (a.texts != nullptr && b.texts != nullptr) return *a.texts == *b.texts;
    if (a.codes != nullptr && b.codes != nullptr) return *a.codes == *b.codes;
    return false;
}

bool sameValue(const ShownField& a, const ShownField& b) {
    if (a.partCount != b.partCount) return false;
    for (std::size_t i = 0; i < a.partCount; ++i) {
        if (!(a.parts[i] == b.parts[i])) return false;
    }
    return true;
}

}  // namespace

// Only the member that the kind selects is compared. The name table of a code plays no part, so
// equal numbers are equal whatever table each is shown with.
bool ShownPart::operator==(const ShownPart& other) const {
    if (kind != other.kind) return false;
    switch (kind) {
        case Kind::Number:
        case Kind::Code:
            return number == other.number;
        case Kind::Text:
            return text == other.text;
        case Kind::Bytes:
            return std::ranges::equal(bytes, other.bytes);
        case Kind::Words:
            break;
    }
    return std::ranges::equal(words, other.words);
}

std::string shownValue(const ShownField& field) {
    std::array<std::string, 2> parts;
    for (std::size_t i = 0; i < field.partCount; ++i) parts[i] = partShown(field.parts[i]);
    // A pair that received only one of its parts is shown as that part alone, without a separator.
    if (field.partCount < 2) return parts[0];
    switch (field.joined) {
        case Joined::Size:
            return parts[0] + " x " + parts[1];
        case Joined::Place:
            return "(" + parts[0] + "," + parts[1] + ")";
        // Parts stand in the order they were read, and here the maximum is the first: 10 and then
        // 7 reads 7/10.
        case Joined::OverMaximum:
            return parts[1] + "/" + parts[0];
        case Joined::Alone:
            break;
    }
    return parts[0];
}

void ShownFields::shown(std::string_view label, Joined joined, const ShownPart& part) {
    if (joined != Joined::Alone) {
        for (ShownField& field : fields_) {
            // The second part fills the field its first part opened, so the pair keeps the first
            // part's place in the order. The count check keeps the write inside the array of two;
            // a third part under the same label starts a new field.
            if (field.label == label && field.joined == joined && !field.isList() &&
                field.partCount < field.parts.size()) {
                field.parts[field.partCount++] = part;
                return;
            }
        }
    }
    ShownField& field = fields_.emplace_back();
    field.label = label;
    field.joined = joined;
    field.parts[0] = part;
    field.partCount = 1;
}

void ShownFields::slotShown(const WordSlot& slot, std::int32_t value) {
    shown(slot.label, slot.joined, slot.coded ? code(value, slot.names) : number(value));
}

std::string ShownFields::codeShown(std::int32_t value, CodeNames names) {
    if (names == CodeNames::Flags) return namedCode(flagList(value), value);
    const std::string_view name = nameOfCode(value, names);
    // A value its table has no name for is shown as the bare number.
    return name.empty() ? std::to_string(value) : namedCode(name, value);
}

std::string ShownFields::hexShown(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string shown;
    for (const std::uint8_t byte : bytes) {
        if (!shown.empty()) shown += ' ';
        shown += kDigits[byte >> 4];
        shown += kDigits[byte & 0x0F];
    }
    return shown;
}

void reportListChanges(std::string_view label, const std::vector<std::string>& before,
                       const std::vector<std::string>& after, DiffReport& report) {
    if (before == after) return;
    const std::vector<std::string> added = entriesMissingFrom(after, before);
    const std::vector<std::string> removed = entriesMissingFrom(before, after);
    for (const std::string& entry : added) {
        report.difference(std::string(label) + ": added " + entry);
    }
    for (const std::string& entry : removed) {
        report.difference(std::string(label) + ": removed " + entry);
    }
    // The lists differ, yet neither holds an entry more often than the other, so only the order
    // has changed, as from {a, b} to {b, a}.
    if (added.empty() && removed.empty()) {
        report.difference(std::string(label) + ": the same entries in another order");
    }
}

void reportShownChanges(const std::vector<ShownField>& before, const std::vector<ShownField>& after,
                        DiffReport& report) {
    std::size_t next = 0;  // where in `after` the field is looked for first
    for (const ShownField& field : before) {
        std::size_t at = next;
        while (at < after.size() && after[at].label != field.label) ++at;
        // A field the newer record lacks leaves `next` where it was, so later fields still match:
        // with A, B, C against A, C, the search for B runs to the end and C is then found at index
        // 1. Starting past the last match also pairs repeated labels first with first and second
        // with second.
        if (at == after.size()) continue;
        next = at + 1;
        const ShownField& now = after[at];
        if (field.isList() != now.isList()) continue;
        if (field.isList()) {
            if (!sameList(field, now)) {
                reportListChanges(field.label, entriesShown(field), entriesShown(now), report);
            }
        } else if (!sameValue(field, now)) {
            report.difference(changeLine(field.label, shownValue(field), shownValue(now)));
        }
    }
}

}  // namespace dbmaint
