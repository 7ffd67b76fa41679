/*
 * Pads text with blanks to a column width; numbers become decimal digits and take the text
 * overload.
 */
#include "aligned_text.h"

namespace dbmaint {

std::string rightAligned(std::string_view text, std::size_t width) {
    std::string out;
    // Sizes are unsigned, so for a longer text the difference would wrap.
    if (text.size() < width) out.assign(width - text.size(), ' ');
    out.append(text);
    return out;
}

std::string rightAligned(std::int64_t value, std::size_t width) {
    return rightAligned(std::to_string(value), width);
}

std::string paddedRight(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

}  // namespace dbmaint
