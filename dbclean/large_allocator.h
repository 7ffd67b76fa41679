#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "byte_buffer.h"

namespace dbclean {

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
        auto* data = sds::allocateLargeBuffer(count * sizeof(T));
        if (data == nullptr) throw std::bad_alloc();
        return reinterpret_cast<T*>(data);
    }
    void deallocate(T* data, std::size_t) noexcept {
        sds::releaseLargeBuffer(reinterpret_cast<std::uint8_t*>(data));
    }

    template <typename U>
    bool operator==(const LargeAllocator<U>&) const noexcept {
        return true;
    }
};

template <typename T>
using LargeVector = std::vector<T, LargeAllocator<T>>;

}  // namespace dbclean
