#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How a tagged object is framed in the object array: two size words, then a
// class tag that says which record follows.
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

// What an object of a kind is called: "news story", "news stories".
struct KindNames {
    const char* one;
    const char* many;
};
KindNames kindNames(ObjectKind kind);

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

enum class ObjectReadResult {
    Read,
    EndOfFile,   // the file ended at or inside the object
    UnknownTag,  // the rest of the file cannot be framed
};

}  // namespace dbmaint
