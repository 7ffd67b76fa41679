/*
 * Writes the members that open a framed record: the object id, then the nested framing object.
 * Both overloads of writeRecordHeader go through writeFraming and differ only in whether they pass
 * a byte count, so the member order is the same for either.
 */
#include "record_json.h"

namespace dbmaint {

namespace {

void writeFraming(const RecordHeader& header, std::optional<std::int64_t> variableBytesAsRead,
                  JsonWriter& json) {
    json.number("object_id", header.objectId);
    // The caller must already have begun its own object; only the nested one is closed here.
    json.key("record").beginObject();
    json.number("declared_size", header.declaredSizeAsRead)
        .number("size_copy", header.sizeCopyAsRead);
    if (variableBytesAsRead) json.number("variable_bytes_as_read", *variableBytesAsRead);
    json.text("class_tag", header.classTag)
        .number("header_word", header.headerWord)
        .hex("header_bytes", header.headerBytes);
    json.endObject();
}

}  // namespace

void writeRecordHeader(const RecordHeader& header, JsonWriter& json) {
    writeFraming(header, std::nullopt, json);
}

void writeRecordHeader(const RecordHeader& header, std::int64_t variableBytesAsRead,
                       JsonWriter& json) {
    writeFraming(header, variableBytesAsRead, json);
}

}  // namespace dbmaint
