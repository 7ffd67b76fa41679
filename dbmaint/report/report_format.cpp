#include "report_format.h"

#include <cstdio>

namespace dbmaint {

std::string rightAligned(std::string_view text, std::size_t width) {
    std::string out;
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

std::string generalNotation(double value) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%g", value);
    if (length < 0) return {};
    return std::string(text, static_cast<std::size_t>(length) < sizeof text
                                 ? static_cast<std::size_t>(length)
                                 : sizeof text - 1);
}

}  // namespace dbmaint
