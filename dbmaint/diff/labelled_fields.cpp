#include "labelled_fields.h"

#include <algorithm>
#include <iterator>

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

void ShownFields::texts(FieldName name, const TextList& field) {
    if (name.plain()) return;
    ShownField& list = fields_.emplace_back(ShownField{name.label(), true, {}, {}});
    list.entries.reserve(field.size());
    for (const std::string_view text : field) list.entries.push_back(quotedText(text));
}

void ShownFields::codes(FieldName name, const std::vector<std::int32_t>& field, CodeField code) {
    if (name.plain()) return;
    ShownField& list = fields_.emplace_back(ShownField{name.label(), true, {}, {}});
    list.entries.reserve(field.size());
    for (const std::int32_t value : field) list.entries.push_back(codeShown(value, code.names));
}

std::string ShownFields::codeShown(std::int32_t value, CodeNames names) {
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
        } else if (field.value != now.value) {
            report.difference(changeLine(field.label, field.value, now.value));
        }
    }
}

}  // namespace dbmaint
