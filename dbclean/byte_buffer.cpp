/*
 * Takes and frees the memory of a ByteBuffer through the large-buffer calls, so that the
 * unique_ptr's deleter matches the allocation; a null result becomes std::bad_alloc.
 */
#include "byte_buffer.h"

#include <algorithm>
#include <new>

#include "platform.h"

namespace dbclean {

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

}  // namespace dbclean
