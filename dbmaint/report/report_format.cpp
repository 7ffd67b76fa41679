/*
 * Pads text for the report's columns, turns doubles into text, and holds the parts of TextBuilder
 * that write the held text to the stream and grow the buffer.
 */
#include "report_format.h"

#include <algorithm>
#include <cstdio>

namespace dbmaint {

std::string rightAligned(std::string_view text, std::size_t width) {
    std::string out;
    if (text.size() < width) out.assign(width - text.size(), ' ');
    out.append(text);
    return out;
}

std::string rightAligned(std::int64_t value, std::size_t width) {
    return rightAligned(std::to_string(value), width);
}

std::string paddedRight(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

void TextBuilder::writeOut() {
    // Without a stream the text stays held, so size_ must not be reset.
    if (out_ == nullptr) return;
    out_->write(text_.get(), static_cast<std::streamsize>(size_));
    size_ = 0;
}

void TextBuilder::writeOut(std::string_view more) {
    if (out_ == nullptr) {
        *this << more;
        return;
    }
    // The held text goes first to keep the order; the new text then skips the buffer.
    writeOut();
    out_->write(more.data(), static_cast<std::streamsize>(more.size()));
}

void TextBuilder::makeRoomFor(std::size_t length) {
    // A piece's worth and a record's lines fit from the start; text held
    // without a stream doubles as it grows.
    constexpr std::size_t kFirstCapacity = kPiece + (std::size_t{16} << 10);
    const std::size_t wanted = size_ + length;
    const std::size_t capacity = std::max({kFirstCapacity, 2 * capacity_, wanted});
    auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
    // Copied before the old buffer is replaced; with nothing held yet, text_ may be null, which
    // memcpy does not allow.
    if (size_ > 0) std::memcpy(bigger.get(), text_.get(), size_);
    text_ = std::move(bigger);
    capacity_ = capacity;
}

std::string generalNotation(double value) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%g", value);
    if (length < 0) return {};
    // snprintf returns the full length even when it cuts the text, so the copy stops at 63
    // characters.
    return std::string(text, static_cast<std::size_t>(length) < sizeof text
                                 ? static_cast<std::size_t>(length)
                                 : sizeof text - 1);
}

}  // namespace dbmaint
