#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "byte_buffer.h"

namespace sds {

// Allocator for the tables sized by a database (one entry per object or hex,
// identifier sets, removed ranges), which take their memory the same way as the
// database buffer: from a size on in huge pages, whose first touch costs far
// less than that of the small pages they replace.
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

}  // namespace sds
