/*
 * Implements the longer reads of the little-endian cursor and the matching writes of the sink.
 * Reads check the room through take() before touching data_, and a failure moves the position to
 * the end, so a caller can test failed() once after a run of reads. For trial parsing, limitedTo()
 * makes a bounded copy and continueFrom() adopts its progress.
 */
#include "byte_cursor.h"

#include <algorithm>

namespace dbmaint {

void ByteCursor::fail() {
    failed_ = true;
    pos_ = data_.size();
}

ByteCursor ByteCursor::limitedTo(std::size_t end) const {
    ByteCursor limited = *this;
    // Keeps remaining() from wrapping below zero: at position 10, an end of 4 becomes 10 and
    // leaves 0 bytes.
    if (end < pos_) end = pos_;
    if (end < data_.size()) limited.data_ = data_.first(end);
    return limited;
}

void ByteCursor::continueFrom(const ByteCursor& probe) {
    skip(probe.pos_ - pos_);
    // Assigned, not added: the probe began as a copy and already carries this cursor's count.
    settledReads_ = probe.settledReads_;
}

std::uint16_t ByteCursor::u16() {
    if (!take(2)) return 0;
    const auto v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

void ByteCursor::bytes(std::span<std::uint8_t> out) {
    if (!take(out.size())) {
        std::fill(out.begin(), out.end(), std::uint8_t{0});
        return;
    }
    std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(pos_), out.size(), out.begin());
    pos_ += out.size();
}

void ByteCursor::i32s(std::span<std::int32_t> out) {
    for (std::int32_t& v : out) v = i32();
}

Bytes ByteCursor::bytes(std::size_t n) {
    if (!take(n)) return {};
    Bytes out(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
              data_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
    pos_ += n;
    return out;
}

bool ByteCursor::canHold(std::int64_t count, std::size_t itemBytes) {
    if (count <= 0) return !failed_;
    // Dividing avoids overflow in a product: with 19 bytes left and 4-byte items, 19 / 4 gives 4,
    // so a count of 5 fails.
    if (failed_ || static_cast<std::uint64_t>(count) > remaining() / itemBytes) {
        fail();
        return false;
    }
    return true;
}

void ByteCursor::skip(std::size_t n) {
    if (take(n)) pos_ += n;
}

DbString ByteCursor::dbString() {
    return DbString(dbStringView());
}

std::string_view ByteCursor::dbStringView() {
    const std::int32_t length = i32();
    if (length <= 0) {
        if (length < 0) settle();
        return {};
    }
    const auto n = static_cast<std::size_t>(length);
    if (!take(n)) return {};
    const std::string_view s(reinterpret_cast<const char*>(data_.data() + pos_), n);
    pos_ += n;
    return s;
}

void ByteSink::u16(std::uint16_t v) {
    out_.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void ByteSink::i32s(std::span<const std::int32_t> v) {
    for (std::int32_t word : v) i32(word);
}

void ByteSink::dbString(std::string_view s) {
    i32(static_cast<std::int32_t>(s.size()));
    out_.insert(out_.end(), s.begin(), s.end());
}

}  // namespace dbmaint
