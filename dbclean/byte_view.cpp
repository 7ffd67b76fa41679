#include "byte_view.h"

#include <algorithm>

namespace dbclean {

bool ByteView::matchesAt(std::size_t pos, ByteSpan pattern) const {
    if (pattern.size() > remaining(pos)) return false;
    return std::equal(pattern.begin(), pattern.end(),
                      bytes_.begin() + static_cast<std::ptrdiff_t>(pos));
}

std::uint8_t ByteView::byteOrZero(std::int64_t pos) const {
    if (pos < 0) return 0;
    const auto upos = static_cast<std::size_t>(pos);
    if (1 > remaining(upos)) return 0;
    return bytes_[upos];
}

std::uint32_t ByteView::u32At(std::int64_t pos) const {
    if (pos >= 0 && 4 <= remaining(static_cast<std::size_t>(pos))) {
        const std::uint8_t* b = bytes_.data() + pos;
        return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
               std::uint32_t{b[3]} << 24;
    }
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | byteOrZero(pos + i);
    return value;
}

}  // namespace dbclean
