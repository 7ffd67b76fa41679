/*
 * Formats a double with snprintf in a fixed buffer, returning an empty string on an error.
 */
#include "general_notation.h"

#include <cstddef>
#include <cstdio>

namespace dbmaint {

std::string generalNotation(double value) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%g", value);
    if (length < 0) return {};
    // snprintf returns the length needed, which may exceed what fit.
    return std::string(text, static_cast<std::size_t>(length) < sizeof text
                                 ? static_cast<std::size_t>(length)
                                 : sizeof text - 1);
}

}  // namespace dbmaint
