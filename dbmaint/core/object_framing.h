#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "large_allocator.h"

// How a tagged object is framed in the object array: two size words, then a
// class tag that says which record follows; and what reading noticed about
// the framing.
namespace dbmaint {

// The kind of a tagged object, by its class tag.
enum class ObjectKind : std::int32_t {
    PreparedMissions = 0,
    News = 1,
    Character = 2,
    Ship = 3,
    Auction = 4,
    Other = 5,
};

// The closing "@@" of a tag is not compared, and a zero byte in the tag ends
// the comparison as a mismatch.
ObjectKind kindOfTag(std::string_view tag);

// The tag a record of the kind is written with; empty for Other.
std::string_view canonicalTag(ObjectKind kind);

// An object size word below this cannot hold a record.
inline constexpr std::int32_t kSmallestObjectSize = 32;
// An object size word above this is a warning sign.
inline constexpr std::int32_t kLargestSafeObjectSize = 16383;

// Which of an object's two disagreeing size words to believe: a word too small
// to hold a record loses, and so does a declared size above 32767.
std::int32_t reconcileObjectSizes(std::int32_t declared, std::int32_t copy);

// What reading noticed about the file beyond its records, with the offset
// where it applies; gathered only when a health check asks for it.
struct ReadNote {
    enum class Kind {
        FixedRecordCutOff,  // value: the file's size; text: the record
        MapTooLarge,        // value: columns, other: rows
        SizeMismatch,       // value: declared size, other: size copy, settled: the size used
        DangerousSize,      // value: the size used
        ObjectCutOff,       // value: the file's size
        UnknownTag,         // text: the tag's bytes
        TrailingBytes,      // value: how many
    };
    Kind kind;
    std::size_t offset = 0;
    std::int64_t value = 0;
    std::int64_t other = 0;
    std::int64_t settled = 0;
    std::string text;
};

struct ReadNotes {
    // The places in fixedRecordOffsets: the campaign, the map, each hex in
    // turn, then the political record.
    static constexpr std::size_t kCampaignPlace = 0;
    static constexpr std::size_t kMapPlace = 1;
    static constexpr std::size_t kFirstHexPlace = 2;

    std::vector<ReadNote> notes;
    // Where each fixed record begins, as far as reading got.
    sds::LargeVector<std::size_t> fixedRecordOffsets;
    sds::LargeVector<std::size_t> objectOffsets;  // where each object read begins
    // Where the last fixed record ends once all of them were read, and where
    // the last object read ends.
    std::size_t fixedRecordsEnd = 0;
    std::size_t objectsEnd = 0;
};

enum class ObjectReadResult {
    Read,
    EndOfFile,   // the file ended at or inside the object
    UnknownTag,  // the rest of the file cannot be framed
};

}  // namespace dbmaint
