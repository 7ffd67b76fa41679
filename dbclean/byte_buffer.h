#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "platform.h"

namespace dbclean {

// An owned run of bytes whose contents start out undefined, for the database buffer: it is
// filled by one read right after it is made, so clearing it first would only cost time.
class ByteBuffer {
  public:
    ByteBuffer() = default;
    // Throws std::bad_alloc when the memory cannot be had.
    explicit ByteBuffer(std::size_t size);

    static ByteBuffer copyOf(std::span<const std::uint8_t> bytes);

    std::size_t size() const { return size_; }
    std::uint8_t* data() { return data_.get(); }
    const std::uint8_t* data() const { return data_.get(); }
    std::span<std::uint8_t> bytes() { return {data_.get(), size_}; }
    std::span<const std::uint8_t> bytes() const { return {data_.get(), size_}; }

  private:
    struct Release {
        void operator()(std::uint8_t* data) const noexcept;
    };
    std::unique_ptr<std::uint8_t[], Release> data_;
    std::size_t size_ = 0;
};

// Allocator for the cleaner's large tables (one row per object, identifier sets, removed
// ranges), which take their memory the same way as the database buffer.
template <typename T>
struct LargeAllocator {
    using value_type = T;

    LargeAllocator() = default;
    template <typename U>
    LargeAllocator(const LargeAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        auto* data = allocateLargeBuffer(count * sizeof(T));
        if (data == nullptr) throw std::bad_alloc();
        return reinterpret_cast<T*>(data);
    }
    void deallocate(T* data, std::size_t) noexcept {
        releaseLargeBuffer(reinterpret_cast<std::uint8_t*>(data));
    }

    template <typename U>
    bool operator==(const LargeAllocator<U>&) const noexcept {
        return true;
    }
};

template <typename T>
using LargeVector = std::vector<T, LargeAllocator<T>>;

}  // namespace dbclean
