#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Text set in a column of a given width.
namespace dbmaint {

// Blanks on the left up to `width` characters; a longer text is kept whole.
std::string rightAligned(std::string_view text, std::size_t width);
std::string rightAligned(std::int64_t value, std::size_t width);

// The text followed by blanks up to `width` characters.
std::string paddedRight(std::string_view text, std::size_t width);

}  // namespace dbmaint
