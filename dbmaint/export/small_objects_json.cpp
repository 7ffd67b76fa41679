#include "small_objects_json.h"

#include "record_json.h"

namespace dbmaint {

void writeAuctionJson(const tAuctionItem& a, JsonWriter& json) {
    json.beginObject().name("kind", "auction");
    writeRecordHeader(a.header, json);
    json.hex("unnamed_bytes_1", a.unnamedBytes1)
        .text("ship_text", a.shipText)
        .hex("unnamed_bytes_2", a.unnamedBytes2)
        .number("ship_id", a.shipId)
        .number("bpv", a.bpv)
        .numbers("unnamed_words_1", a.unnamedWords1)
        .number("turn", a.turn)
        .number("closing_turn", a.closingTurn)
        .number("amount", a.amount)
        .hex("unnamed_bytes_3", a.unnamedBytes3)
        .number("bidder", a.bidder)
        .numbers("unnamed_words_2", a.unnamedWords2)
        .hex("tail", a.tail)
        .endObject();
}

void writeNewsJson(const tNewsStory& news, JsonWriter& json) {
    json.beginObject().name("kind", "news_story");
    writeRecordHeader(news.header, json);
    json.number("unnamed_word", news.unnamedWord)
        .hex("unnamed_bytes", news.unnamedBytes)
        .text("story", news.story)
        .hex("tail", news.tail)
        .endObject();
}

void writePreparedMissionsJson(const tPreparedMissions& missions, JsonWriter& json) {
    json.beginObject().name("kind", "prepared_missions");
    writeRecordHeader(missions.header, json);
    json.hex("tail", missions.tail).endObject();
}

}  // namespace dbmaint
