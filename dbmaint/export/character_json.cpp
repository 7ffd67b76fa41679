#include "character_json.h"

#include "json_fields.h"
#include "record_json.h"

namespace dbmaint {

namespace {

void writeBids(const std::vector<BidEntry>& bids, JsonWriter& json) {
    json.key("bids").beginArray();
    for (const BidEntry& bid : bids) {
        json.beginObject().hex("bid_bytes", bid.bidBytes).number("bid_id", bid.bidId).endObject();
    }
    json.endArray();
}

void writeShipSummaries(const std::vector<ShipSummary>& ships, JsonWriter& json) {
    json.key("ships").beginArray();
    for (const ShipSummary& ship : ships) {
        json.beginObject();
        writeFieldsJson(ship, json);
        json.endObject();
    }
    json.endArray();
}

void writeHumanBlock(const tServCharacter& c, JsonWriter& json) {
    json.key("human");
    if (c.isAiCaptain) {
        json.null();
        return;
    }
    const HumanBlock& h = c.human;
    json.beginObject();
    // Only the later layout holds this word.
    if (c.layoutStyle == LayoutStyle::Build37) json.number("build37_word", h.build37Word);
    writeFieldsJson(h, json);
    json.endObject();
}

}  // namespace

void writeCharacterJson(const tServCharacter& c, JsonWriter& json) {
    json.beginObject().name("kind", "character");
    writeRecordHeader(c.header, c.stringBytesAsRead, json);
    json.boolean("ai_captain", c.isAiCaptain)
        .name("layout", c.layoutStyle == LayoutStyle::Build37 ? "build37" : "build36");
    writeFieldsJson(c.leading, json);
    json.boolean("has_ship_count_word", c.hasShipCountWord);
    writeBids(c.bids, json);
    writeShipSummaries(c.ships, json);
    writeFieldsJson(c, json);
    writeHumanBlock(c, json);
    json.hex("tail", c.tail).endObject();
}

}  // namespace dbmaint
