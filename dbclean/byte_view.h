#pragma once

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
    bool matchesAt(std::size_t pos, ByteSpan pattern) const;

    // The 32-bit little-endian value whose first byte is at pos (which may lie before the
    // buffer). Bytes outside the buffer read as 0.
    std::uint32_t u32At(std::int64_t pos) const;

  private:
    std::uint8_t byteOrZero(std::int64_t pos) const;

    ByteSpan bytes_;
};

}  // namespace dbclean
