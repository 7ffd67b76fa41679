#include "byte_buffer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace sds {

#ifdef __linux__

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// From this size on, one large page costs less than the small pages the buffer would fill.
constexpr std::size_t kLargePageFrom = std::size_t{128} << 10;

// Asks for huge pages for the whole pages within the buffer; only a hint.
void adviseHugePages(std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kPage = 4096;
    const std::size_t misaligned = reinterpret_cast<std::uintptr_t>(data) % kPage;
    const std::size_t skipped = misaligned == 0 ? 0 : kPage - misaligned;
    if (size <= skipped + kPage) return;
    const std::size_t whole = (size - skipped) / kPage * kPage;
    (void)madvise(data + skipped, whole, MADV_HUGEPAGE);
}

}  // namespace

std::uint8_t* allocateLargeBuffer(std::size_t size) {
    if (size < kLargePageFrom)
        return static_cast<std::uint8_t*>(std::malloc(std::max<std::size_t>(size, 1)));
    if (size > SIZE_MAX - kHugePage) return nullptr;
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* data = std::aligned_alloc(kHugePage, rounded);
    if (data != nullptr) (void)madvise(data, rounded, MADV_HUGEPAGE);  // only a hint
    return static_cast<std::uint8_t*>(data);
}

std::uint8_t* resizeLargeBuffer(std::uint8_t* data, std::size_t size) {
    // Large blocks are moved by remapping their pages, not by copying them,
    // and never need the old and the new size at once.
    auto* resized = static_cast<std::uint8_t*>(std::realloc(data, std::max<std::size_t>(size, 1)));
    if (resized != nullptr && size >= kLargePageFrom) adviseHugePages(resized, size);
    return resized;
}

#else

std::uint8_t* allocateLargeBuffer(std::size_t size) {
    return static_cast<std::uint8_t*>(std::malloc(std::max<std::size_t>(size, 1)));
}

std::uint8_t* resizeLargeBuffer(std::uint8_t* data, std::size_t size) {
    return static_cast<std::uint8_t*>(std::realloc(data, std::max<std::size_t>(size, 1)));
}

#endif

void releaseLargeBuffer(std::uint8_t* data) noexcept {
    std::free(data);
}

ByteBuffer::ByteBuffer(std::size_t size) : data_(allocateLargeBuffer(size)), size_(size) {
    if (!data_) throw std::bad_alloc();
}

void ByteBuffer::resize(std::size_t size) {
    std::uint8_t* resized =
        data_ ? resizeLargeBuffer(data_.get(), size) : allocateLargeBuffer(size);
    if (resized == nullptr) throw std::bad_alloc();
    (void)data_.release();
    data_.reset(resized);
    size_ = size;
}

void ByteBuffer::Release::operator()(std::uint8_t* data) const noexcept {
    releaseLargeBuffer(data);
}

}  // namespace sds
