/*
 * Both overloads go through one function and differ only in the optional byte count. The caller
 * begins and ends the surrounding object; only the nested "record" object is opened and closed
 * here, and the byte count lands between its size words and its tag.
 */
#include "record_json.h"

#include "json_fields.h"

namespace dbmaint {

namespace {

void writeFraming(const RecordHeader& header, std::optional<std::int64_t> variableBytesAsRead,
                  JsonWriter& json) {
    JsonFields fields(json);
    describeObjectId(fields, header);
    json.key("record").beginObject();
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
