#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace dbmaint {

// An output's text (the report, the JSON document) put together in memory and
// written to its stream in large pieces: a line takes dozens of pieces, and a
// stream checks its state and formats each one by its locale. Pieces print as
// a stream prints them: characters as characters, other integers in decimal.
// The text is held in one buffer that is used again for every piece written
// out, so an output of any size touches the same few pages.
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

    // Room for up to `most` more characters: the caller writes what it needs
    // of it and hands back where its characters end (endAt).
    char* room(std::size_t most) {
        if (most > capacity_ - size_) makeRoomFor(most);
        return text_.get() + size_;
    }
    // Ends the text at `end`, which lies in the room last asked for.
    void endAt(const char* end) { size_ = static_cast<std::size_t>(end - text_.get()); }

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
    // so that the text held stays small whatever the output's size.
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

}  // namespace dbmaint
