#include "character_json.h"

#include "../core/name_tables.h"
#include "code_names.h"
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
        json.beginObject()
            .hex("summary_bytes", ship.summaryBytes)
            .number("ship_id", ship.shipId)
            .number("bpv", ship.bpv)
            .number("hull_class", ship.hullClass)
            .name("hull_class_name", shipClassName(ship.hullClass))
            .text("ship_type", ship.shipType)
            .number("summary_word_1", ship.summaryWord1)
            .text("ship_name", ship.shipName)
            .number("summary_word_2", ship.summaryWord2)
            .endObject();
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
    json.text("email", h.email)
        .number("extra_word_3", h.extraWord3)
        .text("ip", h.ip)
        .number("extra_word_4", h.extraWord4)
        .hex("extra_bytes_9", h.extraBytes9)
        .number("homeworld_column", h.homeworldColumn)
        .number("homeworld_row", h.homeworldRow)
        .endObject();
}

}  // namespace

void writeCharacterJson(const tServCharacter& c, JsonWriter& json) {
    json.beginObject().name("kind", "character");
    writeRecordHeader(c.header, json);
    json.boolean("ai_captain", c.isAiCaptain)
        .name("layout", c.layoutStyle == LayoutStyle::Build37 ? "build37" : "build36")
        .number("unknown_1", c.unknown1)
        .number("unknown_2", c.unknown2)
        .number("unknown_3", c.unknown3)
        .boolean("has_ship_count_word", c.hasShipCountWord);
    writeBids(c.bids, json);
    writeShipSummaries(c.ships, json);
    json.text("character_name", c.characterName)
        .number("glicko", c.glicko)
        .number("prestige", c.prestige)
        .number("lifetime_prestige", c.lifetimePrestige)
        .number("missions", c.missions)
        .number("extra_word_1", c.extraWord1)
        .hex("extra_bytes_5", c.extraBytes5)
        .number("hex_column", c.hexColumn)
        .number("hex_row", c.hexRow)
        .number("extra_word_2", c.extraWord2)
        .hex("extra_bytes_17", c.extraBytes17)
        .number("medals", c.medals)
        .number("race", c.race)
        .name("race_name", raceName(c.race))
        .number("rank", c.rank)
        .name("rank_name", rankName(c.rank))
        .number("race_3", c.race3)
        .number("flags", c.flags);
    writeFlagNames(c.flags, json.key("flag_names"));
    writeHumanBlock(c, json);
    json.hex("tail", c.tail).endObject();
}

}  // namespace dbmaint
