#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dbmaint {

// A class tag shows at most this many of its bytes, so that a line that
// names one stays short however long the damaged tag.
inline constexpr std::size_t kTagBytesShown = 64;

// A class tag as text: printable bytes as they are, others as \xNN, and
// "..." after the first kTagBytesShown bytes.
std::string printableTag(std::string_view tag);

}  // namespace dbmaint
