#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

// Memory for the large byte buffers of both tools: a whole database, and the
// tables sized by it.
namespace sds {

// Memory for a large buffer, contents undefined, on huge pages where the
// system offers them; nullptr when it cannot be had.
std::uint8_t* allocateLargeBuffer(std::size_t size);
// Memory from allocateLargeBuffer grown or shrunk; nullptr (the old memory
// kept) when it cannot be had.
std::uint8_t* resizeLargeBuffer(std::uint8_t* data, std::size_t size);
void releaseLargeBuffer(std::uint8_t* data) noexcept;

// An owned run of bytes whose contents start out undefined.
class ByteBuffer {
  public:
    ByteBuffer() = default;
    // Throws std::bad_alloc when the memory cannot be had.
    explicit ByteBuffer(std::size_t size);

    std::size_t size() const { return size_; }
    std::uint8_t* data() { return data_.get(); }
    const std::uint8_t* data() const { return data_.get(); }
    std::span<std::uint8_t> bytes() { return {data_.get(), size_}; }
    std::span<const std::uint8_t> bytes() const { return {data_.get(), size_}; }

    // Grows or shrinks to `size` bytes, keeping those it had up to that
    // size; the new ones are undefined. The system may move the memory
    // without copying it. Throws std::bad_alloc when the memory cannot be had.
    void resize(std::size_t size);

    // Keeps only the first `size` bytes (no more than it holds).
    void shorten(std::size_t size) {
        if (size < size_) size_ = size;
    }

  private:
    struct Release {
        void operator()(std::uint8_t* data) const noexcept;
    };
    std::unique_ptr<std::uint8_t[], Release> data_;
    std::size_t size_ = 0;
};

}  // namespace sds
