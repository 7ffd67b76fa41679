/*
 * Reads and writes record headers; past the size words both directions run the same describe
 * functions, which keeps their field order equal. The frame taken while reading then tells where
 * the record ends and how many bytes are left for its tail.
 */
#include "record_header.h"

namespace dbmaint {

RecordFrame readRecordHeader(ByteCursor& in, RecordHeader& header) {
    FieldReader fields(in);
    describeSizeWords(fields, header);
    // Taken between the size words and the tag, because the declared size counts from here; taken
    // any later, the tail would come out too long.
    const RecordFrame frame{in.position(), header.declaredSizeAsRead};
    describeTagAndHeader(fields, header);
    describeObjectId(fields, header);
    return frame;
}

void readHeaderAfterTag(ByteCursor& in, RecordHeader& header) {
    FieldReader fields(in);
    describeHeaderWords(fields, header);
    describeObjectId(fields, header);
}

void writeRecordHeader(ByteSink& out, const RecordHeader& header) {
    writeRecordHeader(out, header, {header.declaredSizeAsRead, header.sizeCopyAsRead});
}

void writeRecordHeader(ByteSink& out, const RecordHeader& header, SizeWords words) {
    out.i32(words.declared);
    out.i32(words.copy);
    FieldWriter fields(out);
    describeTagAndHeader(fields, header);
    describeObjectId(fields, header);
}

void writeHeaderAfterTag(ByteSink& out, const RecordHeader& header) {
    FieldWriter fields(out);
    describeHeaderWords(fields, header);
    describeObjectId(fields, header);
}

std::size_t recordEnd(const RecordFrame& frame) {
    return frame.tagStart + static_cast<std::size_t>(frame.size > 0 ? frame.size : 0);
}

std::int64_t tailLength(const ByteCursor& in, const RecordFrame& frame) {
    const auto consumed = static_cast<std::int64_t>(in.position() - frame.tagStart);
    return std::int64_t{frame.size} - consumed;
}

Bytes readTail(ByteCursor& in, const RecordFrame& frame) {
    const std::int64_t length = tailLength(in, frame);
    // Fields that took 48 bytes of a declared 40 give -8, which the cast below would turn into a
    // huge count.
    if (length < 1 || in.failed()) return {};
    return in.bytes(static_cast<std::size_t>(length));
}

}  // namespace dbmaint
