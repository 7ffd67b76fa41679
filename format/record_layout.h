#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "class_tags.h"

// Where fields stand in the save database, for code that reaches them by
// offset instead of reading field by field.
namespace sds::layout {

// No save database is larger than 4 GiB: every size and offset in it is a
// 32-bit word.
inline constexpr std::uint64_t kLargestDatabase = std::uint64_t{4} << 30;

// The header record: a version mark, then the object count.
inline constexpr std::size_t kObjectCountOffset = 4;

// A framed record opens with two size words; its declared size counts every
// byte after them.
inline constexpr std::size_t kSizeWordsBytes = 8;
inline constexpr std::size_t kLengthWordBytes = 4;

// From a tagged object's first byte: the size words, the tag's length word
// and the tag, the header word and the six header bytes, then the object id.
constexpr std::size_t objectIdOffset(std::string_view tag) {
    return kSizeWordsBytes + kLengthWordBytes + tag.size() + 4 + 6;
}
// The tag's text after its leading '.', where a class marker is found.
inline constexpr std::size_t kMarkerOffset = kSizeWordsBytes + kLengthWordBytes + 1;

// A ship's captain id follows its ship id, a word and five bytes.
inline constexpr std::size_t kShipCaptainIdOffset = objectIdOffset(tags::kShip) + 4 + 4 + 5;

static_assert(objectIdOffset(tags::kServCharacter) == 42);
static_assert(objectIdOffset(tags::kShip) == 33);
static_assert(kShipCaptainIdOffset == 46);
static_assert(kMarkerOffset == 13);

}  // namespace sds::layout
