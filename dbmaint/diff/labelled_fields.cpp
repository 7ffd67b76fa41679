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
    std::sort(from.begin(), from.end());
    std::sort(in.begin(), in.end());
    std::vector<std::string> missing;
    std::set_difference(from.begin(), from.end(), in.begin(), in.end(),
                        std::back_inserter(missing));
    return missing;
}

}  // namespace

std::string shownValue(const ShownField& field) {
    const std::vector<std::string>& parts = field.parts;
    if (parts.size() < 2) return parts.empty() ? std::string() : parts.front();
    switch (field.joined) {
        case Joined::Size:
            return parts[0] + " x " + parts[1];
        case Joined::Place:
            return "(" + parts[0] + "," + parts[1] + ")";
        case Joined::OverMaximum:
            return parts[1] + "/" + parts[0];
        case Joined::Alone:
            break;
    }
    return parts.front();
}

void ShownFields::shown(std::string_view label, Joined joined, std::string value) {
    if (joined != Joined::Alone) {
        for (ShownField& field : fields_) {
            if (field.label == label && field.joined == joined && !field.isList) {
                field.parts.push_back(std::move(value));
                return;
            }
        }
    }
    ShownField& field = fields_.emplace_back(ShownField{label, false, joined, {}, {}});
    field.parts.push_back(std::move(value));
}

void ShownFields::slotShown(const WordSlot& slot, std::int32_t value) {
    shown(slot.label, slot.joined,
          slot.coded ? codeShown(value, slot.names) : std::to_string(value));
}

void ShownFields::texts(FieldName name, const TextList& field) {
    if (name.plain()) return;
    ShownField& list = fields_.emplace_back(ShownField{name.label(), true, Joined::Alone, {}, {}});
    list.entries.reserve(field.size());
    for (const std::string_view text : field) list.entries.push_back(quotedText(text));
}

void ShownFields::codes(FieldName name, const std::vector<std::int32_t>& field, CodeField code) {
    if (name.plain()) return;
    ShownField& list = fields_.emplace_back(ShownField{name.label(), true, Joined::Alone, {}, {}});
    list.entries.reserve(field.size());
    for (const std::int32_t value : field) list.entries.push_back(codeShown(value, code.names));
}

std::string ShownFields::codeShown(std::int32_t value, CodeNames names) {
    if (names == CodeNames::Flags) return namedCode(flagList(value), value);
    const std::string_view name = nameOfCode(value, names);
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
        if (at == after.size()) continue;
        next = at + 1;
        const ShownField& now = after[at];
        if (field.isList != now.isList) continue;
        if (field.isList) {
            reportListChanges(field.label, field.entries, now.entries, report);
        } else if (const std::string was = shownValue(field), is = shownValue(now); was != is) {
            report.difference(changeLine(field.label, was, is));
        }
    }
}

}  // namespace dbmaint
