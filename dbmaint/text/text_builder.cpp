#include "text_builder.h"

#include <algorithm>

namespace dbmaint {

void TextBuilder::writeOut() {
    if (out_ == nullptr) return;
    out_->write(text_.get(), static_cast<std::streamsize>(size_));
    size_ = 0;
}

void TextBuilder::writeOut(std::string_view more) {
    if (out_ == nullptr) {
        *this << more;
        return;
    }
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
    if (size_ > 0) std::memcpy(bigger.get(), text_.get(), size_);
    text_ = std::move(bigger);
    capacity_ = capacity;
}

}  // namespace dbmaint
