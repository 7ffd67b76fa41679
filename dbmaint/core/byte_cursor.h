#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dbmaint {

// A string of the save database: a 32-bit length followed by that many bytes,
// no terminator. The bytes are kept as they are (zero bytes included).
using DbString = std::string;

using Bytes = std::vector<std::uint8_t>;

// Byte fields of the format are compared as signed 8-bit values.
constexpr int signedByte(std::uint8_t b) {
    return b < 0x80 ? b : b - 0x100;
}

// Reads little-endian primitives from a byte span. Reading past the end never
// touches memory outside the span: the cursor enters a failed state, stays at
// the end and every further read yields zeros.
class ByteCursor {
  public:
    explicit ByteCursor(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t position() const { return pos_; }
    std::size_t size() const { return data_.size(); }
    std::span<const std::uint8_t> data() const { return data_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ == data_.size(); }
    bool failed() const { return failed_; }
    // How many fields so far were read as a value that writes back otherwise
    // (a negative string length reads as the empty string, which writes a
    // length of 0): an object read without one, in the bytes it took, is
    // written back as exactly those bytes.
    std::size_t settledReads() const { return settledReads_; }
    // Counts a field the caller read as such a value.
    void settle() { ++settledReads_; }

    std::uint8_t u8() {
        if (!take(1)) return 0;
        return data_[pos_++];
    }
    std::uint16_t u16();
    // A 32-bit field, held signed, as the format tests it.
    std::int32_t i32() {
        if (!take(4)) return 0;
        const std::uint8_t* p = data_.data() + pos_;
        pos_ += 4;
        return static_cast<std::int32_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                         std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
    }
    // Fills `out` completely, or fails.
    void bytes(std::span<std::uint8_t> out);
    void i32s(std::span<std::int32_t> out);
    // Reads n bytes; fails (returning nothing) when fewer remain.
    Bytes bytes(std::size_t n);
    // A length of 0 or less reads as the empty string.
    DbString dbString();
    // The same into `into`, reusing its storage.
    void dbString(DbString& into) { into.assign(dbStringView()); }
    // The same, as a view of the input's bytes.
    std::string_view dbStringView();
    // Passes over n bytes, or fails.
    void skip(std::size_t n);
    // Whether `count` items of at least `itemBytes` bytes each could still be
    // in the input; fails the cursor when they cannot. Guards every list so
    // that no absurd count makes the reader allocate more than the file holds.
    bool canHold(std::int64_t count, std::size_t itemBytes);
    // Enters the failed state: the caller found that the input cannot hold
    // what it declares.
    void fail();
    // A copy of this cursor that ends at `end` (or at the input's end, if that
    // comes first): trial reads through it never cost more than that range.
    ByteCursor limitedTo(std::size_t end) const;
    // Goes on from where `probe`, a copy of this cursor that has not failed,
    // stopped: what it read counts as read here.
    void continueFrom(const ByteCursor& probe);

  private:
    // True when n more bytes are there; otherwise enters the failed state. A
    // failed cursor stands at the end, so one comparison serves both.
    bool take(std::size_t n) {
        if (n > remaining()) {
            fail();
            return false;
        }
        return true;
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool failed_ = false;
    std::size_t settledReads_ = 0;
};

// Takes the bytes a sink holds when a long list has filled it, so that a
// record of millions of items is never held whole.
class SinkOverflow {
  public:
    // Hands on `bytes` and leaves it empty.
    virtual void handOn(Bytes& bytes) = 0;

  protected:
    SinkOverflow() = default;
    ~SinkOverflow() = default;
    SinkOverflow(const SinkOverflow&) = default;
    SinkOverflow& operator=(const SinkOverflow&) = default;
};

// Appends little-endian primitives to a byte buffer; the mirror of ByteCursor.
class ByteSink {
  public:
    explicit ByteSink(Bytes& out) : out_(out) {}
    // A sink that hands its bytes to `overflow` once they fill `piece`, as
    // a list's items are written.
    ByteSink(Bytes& out, SinkOverflow& overflow, std::size_t piece)
        : out_(out), overflow_(&overflow), piece_(piece) {}

    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v);
    void i32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        const std::uint8_t le[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                    static_cast<std::uint8_t>(u >> 16),
                                    static_cast<std::uint8_t>(u >> 24)};
        out_.insert(out_.end(), le, le + 4);
    }
    void bytes(std::span<const std::uint8_t> v) { out_.insert(out_.end(), v.begin(), v.end()); }
    void i32s(std::span<const std::int32_t> v);
    void dbString(std::string_view s);
    // Call between the items of a list.
    void betweenItems() {
        if (overflow_ != nullptr && out_.size() >= piece_) overflow_->handOn(out_);
    }

  private:
    Bytes& out_;
    SinkOverflow* overflow_ = nullptr;
    std::size_t piece_ = 0;
};

}  // namespace dbmaint
