#include "byte_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace sds {

#ifdef __linux__

std::uint8_t* allocateLargeBuffer(std::size_t size) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    // From this size on, one large page costs less than the small pages the buffer would fill.
    constexpr std::size_t kLargePageFrom = std::size_t{128} << 10;
    if (size < kLargePageFrom)
        return static_cast<std::uint8_t*>(std::malloc(std::max<std::size_t>(size, 1)));
    if (size > SIZE_MAX - kHugePage) return nullptr;
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* data = std::aligned_alloc(kHugePage, rounded);
    if (data != nullptr) (void)madvise(data, rounded, MADV_HUGEPAGE);  // only a hint
    return static_cast<std::uint8_t*>(data);
}

#else

std::uint8_t* allocateLargeBuffer(std::size_t size) {
    return static_cast<std::uint8_t*>(std::malloc(std::max<std::size_t>(size, 1)));
}

#endif

void releaseLargeBuffer(std::uint8_t* data) noexcept {
    std::free(data);
}

ByteBuffer::ByteBuffer(std::size_t size) : data_(allocateLargeBuffer(size)), size_(size) {
    if (!data_) throw std::bad_alloc();
}

ByteBuffer ByteBuffer::copyOf(std::span<const std::uint8_t> bytes) {
    ByteBuffer buffer(bytes.size());
    std::copy(bytes.begin(), bytes.end(), buffer.data());
    return buffer;
}

void ByteBuffer::Release::operator()(std::uint8_t* data) const noexcept {
    releaseLargeBuffer(data);
}

}  // namespace sds
