#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "large_allocator.h"

// What reading noticed about a file beyond its records, and where each record
// begins; gathered only when a mode asks for it.
namespace dbmaint {

// The records before the object array, in file order.
enum class FixedRecord { Header, Campaign, Map, Hexes, Political };

// "campaign record", "hex records".
std::string_view fixedRecordName(FixedRecord record);

// What a note says happened, with its numbers.
namespace noted {

struct FixedRecordCutOff {
    FixedRecord record;
    std::size_t fileSize;
};
struct MapTooLarge {
    std::int32_t columns;
    std::int32_t rows;
};
struct SizeMismatch {
    std::int32_t declared;
    std::int32_t copy;
    std::int32_t settled;  // the size reading went on with
};
struct DangerousSize {
    std::int32_t size;
};
struct ObjectCutOff {
    std::size_t fileSize;
};
struct UnknownTag {
    std::string tag;  // its bytes
};
struct TrailingBytes {
    std::size_t count;
};
// Reading went on where the fields end, past the end the declared size gives.
struct FieldsPastSize {
    std::string record;  // "captain 101", "map record"
    std::int32_t size;   // the declared size reading used
    std::int64_t past;   // how many bytes the fields take beyond it
};

}  // namespace noted

struct ReadNote {
    std::size_t offset = 0;  // where the record it is about begins
    std::variant<noted::FixedRecordCutOff, noted::MapTooLarge, noted::SizeMismatch,
                 noted::DangerousSize, noted::ObjectCutOff, noted::UnknownTag, noted::TrailingBytes,
                 noted::FieldsPastSize>
        what;

    template <typename What>
    bool is() const {
        return std::holds_alternative<What>(what);
    }
};

// A class tag in quotes, as the output that shows it escapes its bytes.
using QuotedTag = std::string (*)(std::string_view tag);

// The note as one line, beginning with its offset.
std::string noteLine(const ReadNote& note, QuotedTag quoted);
// What a note of a map too large for its file says, without its offset.
std::string mapTooLargeText(const noted::MapTooLarge& note);
// What every mode says of a record whose fields run past its declared size:
// "its fields run 8 bytes past its declared size of 227".
std::string fieldsPastSizeText(std::int64_t past, std::int32_t size);
// How many bytes fields that took `taken` bytes after the size words run
// past `size`; zero or less when they lie within it.
inline std::int64_t bytesPastSize(std::int32_t size, std::size_t taken) {
    return static_cast<std::int64_t>(taken) - std::int64_t{size};
}
// What every mode says of a fixed record whose size words differ: "the size
// words of the map record differ (202 and 46)".
std::string sizeWordsDifferText(std::string_view record, std::int32_t declared, std::int32_t copy);
// How every mode says that a file ends inside a fixed record: "the input
// file ends inside the campaign record", with `file` "input file".
std::string endsInsideText(std::string_view file, FixedRecord record);
// How every mode says that a record or an object ends past the file's end.
inline constexpr std::string_view kCutOffByTheEnd = "cut off by the end of the file";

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

    // How many of the fixed records in fixedRecordOffsets were read whole:
    // every one once reading got past them all, else all but the last.
    std::size_t fixedRecordsReadWhole() const {
        const std::size_t begun = fixedRecordOffsets.size();
        return fixedRecordsEnd > 0 || begun == 0 ? begun : begun - 1;
    }
};

}  // namespace dbmaint
