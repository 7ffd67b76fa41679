#pragma once

#include <array>
#include <cstdint>

#include "byte_cursor.h"

namespace dbmaint {

// The fields that open every framed record (all but the header record).
struct RecordHeader {
    std::int32_t declaredSize = 0;  // bytes after the two size words
    std::int32_t sizeCopy = 0;
    DbString classTag;
    std::int32_t headerWord = 0;
    std::array<std::uint8_t, 6> headerBytes{};
    std::int32_t objectId = 0;
};

// Where a framed record's counted bytes begin (the class tag's length word)
// and how many there are: the declared size of the record.
struct RecordFrame {
    std::size_t tagStart = 0;
    std::int32_t size = 0;
};

// Reads the whole header of a fixed record: size words, class tag, the rest.
RecordFrame readRecordHeader(ByteCursor& in, RecordHeader& header);
// Reads the part of the header that follows the class tag.
void readHeaderAfterTag(ByteCursor& in, RecordHeader& header);
void writeRecordHeader(ByteSink& out, const RecordHeader& header);

// The bytes the declared size covers beyond the fields read so far; none when
// the fields already took all of it (or more).
Bytes readTail(ByteCursor& in, const RecordFrame& frame);

// Where the record ends in the input (never before its tag starts).
std::size_t recordEnd(const RecordFrame& frame);

// Adds a change of length to a size word. Size words are 32-bit values, so
// the sum wraps as one.
inline std::int32_t addWrapped(std::int32_t value, std::int64_t delta) {
    const auto sum = static_cast<std::uint64_t>(static_cast<std::int64_t>(value) + delta);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
}

// Keeps a record's size words in step with a string or list that changed
// length by `delta` bytes, so that its tail reads back unchanged.
inline void growRecordSize(RecordHeader& header, std::int64_t delta) {
    header.declaredSize = addWrapped(header.declaredSize, delta);
    header.sizeCopy = addWrapped(header.sizeCopy, delta);
}

inline std::int64_t lengthOf(const DbString& s) {
    return static_cast<std::int64_t>(s.size());
}

// How many tail bytes the frame leaves after the cursor's position.
std::int64_t tailLength(const ByteCursor& in, const RecordFrame& frame);

}  // namespace dbmaint
