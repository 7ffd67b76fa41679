#pragma once

#include <array>
#include <cstdint>

#include "byte_cursor.h"
#include "fields.h"

namespace dbmaint {

// The record types (tShip, tServCharacter, ...) carry the names of their class
// tags (.?AVtShip@@, ...), the names a dump of the file shows: keep them so.

// The fields that open every framed record (all but the header record).
struct RecordHeader {
    // The two size words as the record was read (for a tagged object, the one
    // size the object reader settled on, in both). The declared size counts
    // the bytes after the two size words.
    std::int32_t declaredSizeAsRead = 0;
    std::int32_t sizeCopyAsRead = 0;
    DbString classTag;
    std::int32_t headerWord = 0;
    std::array<std::uint8_t, 6> headerBytes{};
    std::int32_t objectId = 0;
};

// The framing, in the file: the size words, the class tag, the header word
// and bytes, the object id. The document gives all but the object id in a
// record's `record` member, with `variable_bytes_as_read` after the size
// words for the records whose texts or lists can change length, and the
// object id beside `record`. A record is written with size words derived
// from it, and a tagged object's class tag is read on its own to tell its
// kind: those steps are named beside these.
template <typename Fields, Described<RecordHeader> Header>
void describeSizeWords(Fields& f, Header& h) {
    f.word("declared_size", h.declaredSizeAsRead);
    f.word("size_copy", h.sizeCopyAsRead);
}
template <typename Fields, Described<RecordHeader> Header>
void describeHeaderWords(Fields& f, Header& h) {
    f.word("header_word", h.headerWord);
    f.bytes("header_bytes", h.headerBytes);
}
template <typename Fields, Described<RecordHeader> Header>
void describeTagAndHeader(Fields& f, Header& h) {
    f.text("class_tag", h.classTag);
    describeHeaderWords(f, h);
}
template <typename Fields, Described<RecordHeader> Header>
void describeObjectId(Fields& f, Header& h) {
    f.word("object_id", h.objectId);
}

// The two size words a record is written with.
struct SizeWords {
    std::int32_t declared = 0;
    std::int32_t copy = 0;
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
// Writes the header with the size words as read.
void writeRecordHeader(ByteSink& out, const RecordHeader& header);
void writeRecordHeader(ByteSink& out, const RecordHeader& header, SizeWords words);
// Writes the part of the header that follows the class tag.
void writeHeaderAfterTag(ByteSink& out, const RecordHeader& header);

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

// A declared size covers every byte of a record's strings and lists, so
// after an edit it is the size as read moved by the change in their bytes;
// the tail then reads back unchanged.
inline std::int32_t declaredSizeNow(const RecordHeader& header, std::int64_t variableBytesAsRead,
                                    std::int64_t variableBytesNow) {
    return addWrapped(header.declaredSizeAsRead, variableBytesNow - variableBytesAsRead);
}

inline std::int64_t lengthOf(const DbString& s) {
    return static_cast<std::int64_t>(s.size());
}

// How many tail bytes the frame leaves after the cursor's position.
std::int64_t tailLength(const ByteCursor& in, const RecordFrame& frame);

}  // namespace dbmaint
