/*
 * Handles the 32-bit reads that cross or miss the buffer's edge, putting them together byte by
 * byte.
 */
#include "byte_view.h"

namespace dbclean {

std::uint8_t ByteView::byteOrZero(std::int64_t pos) const {
    // Tested before the cast, which would turn a negative position into a huge one.
    if (pos < 0) return 0;
    const auto upos = static_cast<std::size_t>(pos);
    if (1 > remaining(upos)) return 0;
    return bytes_[upos];
}

std::uint32_t ByteView::u32AtEdge(std::int64_t pos) const {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | byteOrZero(pos + i);
    return value;
}

}  // namespace dbclean
