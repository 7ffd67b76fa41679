#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// How the differences show values: names quoted and escaped, a change as
// "old -> new", differing bytes as ranges of offsets.
namespace dbmaint {

// A text of the database in double quotes: its bytes as the report prints
// them, except control bytes, the backslash and the double quote, which show
// as \xNN so that every text stays inside its quotes on its own line.
std::string quotedText(std::string_view text);
// The same, cut after `limit` bytes of the text with "..." after the quote.
std::string quotedTextShort(std::string_view text, std::size_t limit);

// "label: old -> new".
std::string changeLine(std::string_view label, std::string_view before, std::string_view after);
std::string changeLine(std::string_view label, std::int64_t before, std::int64_t after);

// A code shown by its name and its number: "Drevak (1)".
std::string namedCode(std::string_view name, std::int64_t code);

// A place on the map: "(column,row)".
std::string placeText(std::int64_t column, std::int64_t row);

// Where two byte strings differ, as offsets counted from `base`: "12-15, 40".
// At most a few ranges are listed, then how many more there are; when the
// lengths differ, the shorter one's end counts as a difference up to the
// longer one's.
std::string differingOffsets(std::span<const std::uint8_t> before,
                             std::span<const std::uint8_t> after, std::size_t base = 0);

}  // namespace dbmaint
