#pragma once

#include <cstddef>
#include <cstring>
#include <deque>
#include <optional>
#include <string_view>

#include "byte_view.h"
#include "class_tags.h"

namespace dbclean {

// Class markers: the class tags of the tagged objects without their leading dot.
inline constexpr std::string_view kAnyClassMarker = sds::tags::marker(sds::tags::kPrefix);
inline constexpr std::string_view kHexMarker = sds::tags::marker(sds::tags::kMetaMapHex);
inline constexpr std::string_view kNewsMarker = sds::tags::marker(sds::tags::kNewsStory);
inline constexpr std::string_view kPreparedMissionsMarker =
    sds::tags::marker(sds::tags::kPreparedMissions);
inline constexpr std::string_view kCharacterMarker = sds::tags::marker(sds::tags::kServCharacter);
inline constexpr std::string_view kShipMarker = sds::tags::marker(sds::tags::kShip);
inline constexpr std::string_view kAuctionMarker = sds::tags::marker(sds::tags::kAuctionItem);

// A human captain's object holds a run of twelve 0xFF bytes; an AI captain's does not.
inline constexpr std::string_view kHumanCaptainRun =
    "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF";
// Precedes the offered ship's identifier inside an auction (at its second occurrence).
inline constexpr std::string_view kAuctionShipMarker = "\xB0\xDA\x64\x2B";

ByteSpan asBytes(std::string_view pattern);

// The first offset at or after `from` where the pattern begins and fits in the buffer.
inline std::optional<std::size_t> findFrom(ByteView view, ByteSpan pattern, std::size_t from) {
    if (pattern.empty()) return std::nullopt;
    const ByteSpan bytes = view.bytes();
    std::size_t pos = from;
    while (pattern.size() <= view.remaining(pos)) {
        // Candidates for the first byte, searched only where the whole pattern can still fit.
        const std::size_t window = view.remaining(pos) - pattern.size() + 1;
        const void* hit = std::memchr(bytes.data() + pos, pattern[0], window);
        if (hit == nullptr) return std::nullopt;
        pos = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - bytes.data());
        if (view.matchesAt(pos, pattern)) return pos;
        ++pos;
    }
    return std::nullopt;
}

// Number of occurrences of the pattern in the whole buffer; one that ends on the last byte
// counts, a buffer shorter than the pattern counts none.
std::size_t countOccurrences(ByteView view, ByteSpan pattern);

// Counts the occurrences of a pattern in bytes that arrive in chunks, exactly as
// countOccurrences would over all of them at once: an occurrence split between two chunks is
// counted once.
class ChunkedCounter {
  public:
    explicit ChunkedCounter(ByteSpan pattern) : pattern_(pattern) {}

    void feed(ByteSpan chunk);
    std::size_t count() const { return count_; }

  private:
    ByteSpan pattern_;
    Bytes carried_;  // the last bytes seen, fewer than the pattern's length
    std::size_t count_ = 0;
};

// Walks the occurrences of one pattern through the buffer for a series of scans within
// objects. An occurrence may begin inside an object and run on into the bytes after it, but
// never past the end of the buffer. When the lower bounds of successive queries do not
// decrease (objects in file order), all queries together read the buffer once, however much
// the objects overlap.
class OccurrenceCursor {
  public:
    OccurrenceCursor(ByteView view, ByteSpan pattern) : view_(view), pattern_(pattern) {}

    // The offset of the (index+1)-th occurrence that begins at or after `from`, if any.
    std::optional<std::size_t> nthFrom(std::size_t from, std::size_t index);

    // True when an occurrence begins at an offset p with from <= p < to.
    bool anyWithin(std::size_t from, std::size_t to);

  private:
    void restartAt(std::size_t from);

    ByteView view_;
    ByteSpan pattern_;
    // Every occurrence in [lastFrom_, searchedTo_), in order.
    std::deque<std::size_t> found_;
    std::size_t lastFrom_ = 0;
    std::size_t searchedTo_ = 0;
};

}  // namespace dbclean
