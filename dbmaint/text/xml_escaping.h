#pragma once

#include <string>
#include <string_view>

#include "code_page.h"

namespace dbmaint {

// The character a byte of a text is shown as: the Windows-1252 character it
// names, and for a control byte the replacement character (XML 1.0 allows no
// control character but tab, line feed and carriage return, not even as a
// reference, and a tooltip shows none of them as such).
constexpr char32_t shownCharacter(unsigned char byte) {
    return sds::text::isControlByte(byte) ? sds::text::kReplacementCharacter
                                          : sds::text::fromWindows1252(byte);
}

// Text from the database made safe inside XML, every byte of it: markup
// characters as entities, every other byte as the character it is shown as,
// in UTF-8 (a line feed or carriage return as the replacement character too,
// so that a name stays on its line).
std::string xmlEscaped(std::string_view text);
// The same for a text of several lines (a story, a description, a tooltip):
// a line feed is kept, as a character reference.
std::string xmlEscapedLines(std::string_view text);

}  // namespace dbmaint
