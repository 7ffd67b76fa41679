#pragma once

#include <string>
#include <string_view>

namespace dbmaint {

// Text from the database made safe inside XML, every byte of it: markup
// characters as entities, the other bytes as the Windows-1252 characters they
// name, in UTF-8; control bytes, line feeds and carriage returns among them,
// as the replacement character, so that a name stays on its line.
std::string xmlEscaped(std::string_view text);
// The same for a text of several lines (a story, a description, a tooltip):
// a line feed is kept, as a character reference.
std::string xmlEscapedLines(std::string_view text);

}  // namespace dbmaint
