/*
 * Turns values into the text of the report. The two changeLine forms and the small formatters only
 * join strings; the work lies in escaping names and in differingOffsets, which reduces two byte
 * strings to a short list of ranges.
 */
#include "diff_text.h"

#include <algorithm>
#include <cstdio>

namespace dbmaint {

namespace {

// Enough ranges to locate a change; a record rewritten from end to end would
// otherwise take a line as long as itself.
constexpr std::size_t kRangesShown = 8;

bool needsEscape(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == '\\' || byte == '"';
}

void appendEscaped(std::string_view text, std::string& out) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!needsEscape(byte)) {
            out += c;
            continue;
        }
        char escaped[8];
        // Four characters and the terminator, which fit the buffer: a line feed becomes \x0A.
        // Bytes from 0x80 up do not come here and are copied as they are.
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        out += escaped;
    }
}

std::string range(std::size_t first, std::size_t last) {
    if (first == last) return std::to_string(first);
    return std::to_string(first) + '-' + std::to_string(last);
}

}  // namespace

std::string quotedText(std::string_view text) {
    std::string out = "\"";
    appendEscaped(text, out);
    out += '"';
    return out;
}

std::string quotedTextShort(std::string_view text, std::size_t limit) {
    // The limit counts bytes before escaping, so the printed text can be longer than `limit`.
    if (text.size() <= limit) return quotedText(text);
    return quotedText(text.substr(0, limit)) + "...";
}

std::string changeLine(std::string_view label, std::string_view before, std::string_view after) {
    std::string line(label);
    line += ": ";
    line += before;
    line += " -> ";
    line += after;
    return line;
}

std::string changeLine(std::string_view label, std::int64_t before, std::int64_t after) {
    return changeLine(label, std::to_string(before), std::to_string(after));
}

std::string namedCode(std::string_view name, std::int64_t code) {
    return std::string(name) + " (" + std::to_string(code) + ')';
}

std::string placeText(std::int64_t column, std::int64_t row) {
    // Appended piece by piece: GCC 12 warns of a false overlap in a chain of +.
    std::string text = "(";
    text += std::to_string(column);
    text += ',';
    text += std::to_string(row);
    text += ')';
    return text;
}

std::string differingOffsets(std::span<const std::uint8_t> before,
                             std::span<const std::uint8_t> after, std::size_t base) {
    // With base 10, bytes 1 2 3 4 against 1 9 9 4 5 give "11-12, 14": offsets 1 and 2 differ, 3 is
    // equal, and 4 exists on one side only. Equal inputs give an empty string.
    const std::size_t common = std::min(before.size(), after.size());
    const std::size_t longer = std::max(before.size(), after.size());
    std::string shown;
    std::size_t ranges = 0;
    std::size_t i = 0;
    while (i < longer) {
        if (i < common && before[i] == after[i]) {
            ++i;
            continue;
        }
        std::size_t last = i;
        // The test against `common` comes first, so neither span is indexed past the shorter one's
        // end.
        while (last + 1 < longer && (last + 1 >= common || before[last + 1] != after[last + 1])) {
            ++last;
        }
        if (ranges < kRangesShown) {
            if (ranges > 0) shown += ", ";
            shown += range(base + i, base + last);
        }
        // Counted beyond the limit too, since the "more" at the end needs the full number: 11
        // ranges show 8 "and 3 more".
        ++ranges;
        i = last + 1;
    }
    if (ranges > kRangesShown) shown += " and " + std::to_string(ranges - kRangesShown) + " more";
    return shown;
}

}  // namespace dbmaint
