#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include "../core/byte_cursor.h"  // signedByte: a byte shown as -128 to 127

// Small helpers for the number and column formats of the report.
namespace dbmaint {

// 32-bit signed arithmetic that wraps instead of overflowing, as the report's
// sums and differences of stored values do.
inline std::int32_t wrap32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}
inline std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
    return wrap32(std::int64_t{a} + b);
}
inline std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
    return wrap32(std::int64_t{a} - b);
}

// Blanks on the left up to `width` characters; a longer text is kept whole.
std::string rightAligned(std::string_view text, std::size_t width);
std::string rightAligned(std::int64_t value, std::size_t width);

// The text followed by blanks up to `width` characters.
std::string paddedRight(std::string_view text, std::size_t width);

// General floating-point notation with six significant digits: 2.5, 5,
// 3.33333, 1e+06.
std::string generalNotation(double value);

// The report's text put together in memory and written to its stream in large
// pieces: a line takes dozens of pieces, and a stream checks its state and
// formats each one by its locale. Pieces print as a stream prints them:
// characters as characters, other integers in decimal. The text is held in
// one buffer that is used again for every piece written out, so a report of
// any size touches the same few pages.
class TextBuilder {
  public:
    // Without a stream the text is only kept (str()).
    TextBuilder() = default;
    explicit TextBuilder(std::ostream& out) : out_(&out) {}

    TextBuilder& operator<<(std::string_view text) {
        append(text.data(), text.size());
        return *this;
    }
    TextBuilder& operator<<(const char* text) { return *this << std::string_view(text); }
    TextBuilder& operator<<(const std::string& text) { return *this << std::string_view(text); }
    TextBuilder& operator<<(char c) {
        if (size_ == capacity_) makeRoomFor(1);
        text_[size_++] = c;
        return *this;
    }
    template <std::integral Number>
    requires(!std::is_same_v<Number, bool> && sizeof(Number) > 1) TextBuilder& operator<<(
        Number value) {
        constexpr std::size_t kMostDigits = 24;  // a sign and 20 digits of 64 bits
        if (kMostDigits > capacity_ - size_) makeRoomFor(kMostDigits);
        char* const at = text_.get() + size_;
        size_ =
            static_cast<std::size_t>(std::to_chars(at, at + kMostDigits, value).ptr - text_.get());
        return *this;
    }

    // Room for `length` more characters, which the caller fills all of.
    char* extend(std::size_t length) {
        if (length > capacity_ - size_) makeRoomFor(length);
        char* const at = text_.get() + size_;
        size_ += length;
        return at;
    }

    // What was put together and not yet written out.
    std::string str() const { return {text_.get(), size_}; }
    std::string_view view() const { return {text_.get(), size_}; }
    // Forgets what was put together; its room is kept for the next text.
    void clear() { size_ = 0; }

    // Writes what was put together to the stream and starts over.
    void writeOut();
    // Writes what was put together, then `more`, without keeping a copy.
    void writeOut(std::string_view more);
    // The same once a piece's worth is put together: call between records,
    // so that the text held stays small whatever the report's size.
    void writeOutWhenFull() {
        if (size_ >= kPiece) writeOut();
    }

  private:
    static constexpr std::size_t kPiece = std::size_t{64} << 10;

    void append(const char* text, std::size_t length) {
        if (length == 0) return;
        if (length > capacity_ - size_) makeRoomFor(length);
        std::memcpy(text_.get() + size_, text, length);
        size_ += length;
    }
    // Grows the buffer to hold `length` more characters.
    void makeRoomFor(std::size_t length);

    std::ostream* out_ = nullptr;
    std::unique_ptr<char[]> text_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// A byte shown as an unsigned number (0 to 255).
inline unsigned unsignedByte(std::uint8_t byte) {
    return byte;
}

}  // namespace dbmaint
