/*
 * Writes the auction, news and prepared-missions objects. Each opens with its kind, which tells a
 * reader of the document which members follow, then gives the framing, any described fields and
 * the unparsed tail.
 */
#include "small_objects_json.h"

#include "json_fields.h"
#include "record_json.h"

namespace dbmaint {

void writeAuctionJson(const tAuctionItem& a, JsonWriter& json) {
    json.beginObject().name("kind", "auction");
    writeRecordHeader(a.header, a.stringBytesAsRead, json);
    writeFieldsJson(a, json);
    json.hex("tail", a.tail).endObject();
}

void writeNewsJson(const tNewsStory& news, JsonWriter& json) {
    json.beginObject().name("kind", "news_story");
    writeRecordHeader(news.header, news.stringBytesAsRead, json);
    writeFieldsJson(news, json);
    json.hex("tail", news.tail).endObject();
}

void writePreparedMissionsJson(const tPreparedMissions& missions, JsonWriter& json) {
    json.beginObject().name("kind", "prepared_missions");
    // The overload without a byte count: this record has no parsed texts that could move its size
    // words.
    writeRecordHeader(missions.header, json);
    json.hex("tail", missions.tail).endObject();
}

}  // namespace dbmaint
