#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "../text/text_builder.h"

// The two forms the database's bytes take in JSON: text of the game's code
// page as a string, and bytes kept unparsed as hexadecimal digits.
namespace dbmaint {

// Appends text of the code page (Windows-1252) as a JSON string, quotes
// included, in UTF-8. Quotes, backslashes and control bytes are escaped; the
// five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// are written as the control characters of the same number (\u0081), as
// Latin-1 reads them, so that every byte of a text can be told from the
// string. At most six bytes are written for each byte of the text.
void appendJsonString(std::string_view codePageText, TextBuilder& out);

// Appends the bytes as a JSON string of lowercase hexadecimal digits, two for
// each byte: "00ff".
void appendHexString(std::span<const std::uint8_t> bytes, TextBuilder& out);

}  // namespace dbmaint
