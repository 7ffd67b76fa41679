#include "record_json.h"

#include "json_fields.h"

namespace dbmaint {

namespace {

void writeFraming(const RecordHeader& header, std::optional<std::int64_t> variableBytesAsRead,
                  JsonWriter& json) {
    json.number("object_id", header.objectId);
    json.key("record").beginObject();
    JsonFields fields(json);
    describeSizeWords(fields, header);
    if (variableBytesAsRead) json.number("variable_bytes_as_read", *variableBytesAsRead);
    describeTagAndHeader(fields, header);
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
