#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace dbclean {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

// Read-only access to the database buffer. Every read is checked against the buffer's end, so
// offsets derived from the file's own (possibly wrong) size words can never reach outside it.
class ByteView {
  public:
    explicit ByteView(ByteSpan bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    ByteSpan bytes() const { return bytes_; }

    // Number of bytes from pos to the end of the buffer; 0 when pos is at or past the end.
    std::size_t remaining(std::size_t pos) const {
        return pos < bytes_.size() ? bytes_.size() - pos : 0;
    }

    // True when the whole pattern lies in the buffer at pos and equals it byte for byte.
    bool matchesAt(std::size_t pos, ByteSpan pattern) const {
        return pattern.size() <= remaining(pos) &&
               std::equal(pattern.begin(), pattern.end(),
                          bytes_.begin() + static_cast<std::ptrdiff_t>(pos));
    }

    // The 32-bit little-endian value whose first byte is at pos (which may lie before the
    // buffer). Bytes outside the buffer read as 0.
    std::uint32_t u32At(std::int64_t pos) const {
        if (pos < 0 || 4 > remaining(static_cast<std::size_t>(pos))) return u32AtEdge(pos);
        const std::uint8_t* b = bytes_.data() + pos;
        return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
               std::uint32_t{b[3]} << 24;
    }

  private:
    // u32At for a value that does not lie wholly inside the buffer.
    std::uint32_t u32AtEdge(std::int64_t pos) const;
    std::uint8_t byteOrZero(std::int64_t pos) const;

    ByteSpan bytes_;
};

}  // namespace dbclean
