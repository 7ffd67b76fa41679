/*
 * Both public functions run the same byte-by-byte loop and differ only in what they pass for a
 * line feed.
 */
#include "xml_escaping.h"

namespace dbmaint {

namespace {

// Escapes every byte; a line feed as `lineFeed`, or as the other control
// bytes when that is empty.
std::string escapedText(std::string_view text, std::string_view lineFeed) {
    std::string escaped;
    // Only a lower bound: a quote grows to six bytes, so the string may still reallocate.
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '\n' && !lineFeed.empty()) {
            // Appended as it stands, so the reference's own ampersand is not escaped again.
            escaped += lineFeed;
            continue;
        }
        // Each `continue` moves on to the next byte; only `default` reaches the append below, so
        // no markup character is written twice.
        switch (c) {
            case '&':
                escaped += "&amp;";
                continue;
            case '<':
                escaped += "&lt;";
                continue;
            case '>':
                escaped += "&gt;";
                continue;
            case '"':
                escaped += "&quot;";
                continue;
            case '\'':
                escaped += "&apos;";
                continue;
            default:
                break;
        }
        // Byte 0x80 becomes U+20AC, written as E2 82 AC; a tab becomes U+FFFD.
        sds::text::appendUtf8(shownCharacter(static_cast<unsigned char>(c)), escaped);
    }
    return escaped;
}

}  // namespace

std::string xmlEscaped(std::string_view text) {
    return escapedText(text, {});
}

std::string xmlEscapedLines(std::string_view text) {
    return escapedText(text, "&#10;");
}

}  // namespace dbmaint
