#include "record_json.h"

namespace dbmaint {

void writeRecordHeader(const RecordHeader& header, JsonWriter& json) {
    json.number("object_id", header.objectId);
    json.key("record").beginObject();
    json.number("declared_size", header.declaredSizeAsRead)
        .number("size_copy", header.sizeCopyAsRead)
        .text("class_tag", header.classTag)
        .number("header_word", header.headerWord)
        .hex("header_bytes", header.headerBytes);
    json.endObject();
}

}  // namespace dbmaint
