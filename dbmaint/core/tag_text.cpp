/*
 * Makes a class tag printable for messages, escaping bytes one by one and cutting long tags.
 */
#include "tag_text.h"

#include <cstdio>

namespace dbmaint {

std::string printableTag(std::string_view tag) {
    std::string shown;
    for (const char c : tag.substr(0, kTagBytesShown)) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, as \x5C, so a shown \x always starts an escape.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            shown += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    if (tag.size() > kTagBytesShown) shown += "...";
    return shown;
}

}  // namespace dbmaint
