#include "fixed_records_json.h"

#include <algorithm>
#include <string_view>

#include "../core/name_tables.h"
#include "../report/record_lines.h"
#include "json_fields.h"
#include "record_json.h"

namespace dbmaint {

namespace {

void writeTexts(std::string_view memberName, const std::vector<DbString>& texts, JsonWriter& json) {
    json.key(memberName).beginArray();
    for (const DbString& text : texts) json.text(text);
    json.endArray();
}

void writePlayableRaces(const std::vector<std::int32_t>& codes, JsonWriter& json) {
    json.key("playable_races").beginArray();
    for (const std::int32_t code : codes) json.number(code);
    json.endArray();
    json.key("playable_race_names").beginArray();
    for (const std::int32_t code : codes) json.name(raceName(code));
    json.endArray();
}

void writeEraStarts(const tCampaignObject& c, JsonWriter& json) {
    json.number("start_era", c.startEra)
        .number("early_era_start", c.earlyEraStart)
        .number("mid_era_start", c.midEraStart)
        .number("late_era_start", c.lateEraStart)
        .number("fourth_era_start", c.fourthEraStart)
        .number("current_era", currentEra(c));
}

// The tension matrix row by row: the tensions, or their percentages.
template <typename Field>
void writeMatrix(std::string_view memberName, const tPoliticalObject& political, Field field,
                 JsonWriter& json) {
    json.key(memberName).beginArray();
    const auto sides = static_cast<std::size_t>(political.sideCount);
    for (std::size_t row = 0; row < sides && row * sides < political.tensions.size(); ++row) {
        json.beginArray();
        const std::size_t end = std::min(political.tensions.size(), (row + 1) * sides);
        for (std::size_t at = row * sides; at < end; ++at)
            json.number(field(political.tensions[at]));
        json.endArray();
    }
    json.endArray();
}

}  // namespace

void writeHeaderJson(const tPrelimData& header, JsonWriter& json) {
    json.beginObject();
    writeFieldsJson(header, json);
    json.endObject();
}

void writeCampaignJson(const tCampaignObject& c, JsonWriter& json) {
    json.beginObject();
    writeRecordHeader(c.header, c.variableBytesAsRead, json);
    json.number("unnamed_word_1", c.unnamedWord1)
        .text("campaign_name", c.campaignName)
        .text("description", c.description)
        .text("early_era_map", c.earlyEraMap)
        .text("mid_era_map", c.midEraMap)
        .text("late_era_map", c.lateEraMap);
    writeTexts("missions", c.missions, json);
    writePlayableRaces(c.playableRaces, json);
    json.number("difficulty", c.difficulty).name("difficulty_name", difficultyName(c.difficulty));
    json.number("special_campaign_prestige", c.specialCampaignPrestige)
        .text("special_campaign_first_mission", c.specialCampaignFirstMission)
        .text("server_name", c.serverName)
        .text("single_player_captain_name", c.singlePlayerCaptainName);
    json.number("single_player_captain_race", c.singlePlayerCaptainRace)
        .name("single_player_captain_race_name", raceName(c.singlePlayerCaptainRace))
        .number("single_player_captain_prestige", c.singlePlayerCaptainPrestige)
        .number("unnamed_word_2", c.unnamedWord2)
        .number("unnamed_byte", c.unnamedByte)
        .number("current_turn", c.currentTurn)
        .number("current_year", c.currentYear)
        .number("turns_per_year", c.turnsPerYear)
        .number("turn_length", c.turnLength)
        .number("base_year", c.baseYear)
        .name("current_date", campaignDate(c));
    writeEraStarts(c, json);
    json.number("accounts_created", c.accountsCreated)
        .number("maximum_accounts", c.maximumAccounts)
        .number("currently_online", c.currentlyOnline)
        .number("maximum_online", c.maximumOnline)
        .text("server_version", c.serverVersion)
        .text("client_version", c.clientVersion)
        .hex("tail", c.tail)
        .endObject();
}

void writeMapJson(const tMapObject& map, std::span<const tMetaMapHex> hexes, JsonWriter& json) {
    json.beginObject();
    writeRecordHeader(map.header, json);
    writeFieldsJson(map, json);
    json.hex("tail", map.tail);
    json.key("hexes").beginArray();
    for (const tMetaMapHex& hex : hexes) {
        json.breakLine();
        writeHexJson(hex, json);
        json.writeOutWhenFull();
    }
    json.endArray().endObject();
}

void writeHexJson(const tMetaMapHex& hex, JsonWriter& json) {
    json.beginObject();
    writeRecordHeader(hex.header, json);
    writeFieldsJson(hex, json);
    json.hex("tail", hex.tail).endObject();
}

void writePoliticalJson(const tPoliticalObject& political, JsonWriter& json) {
    json.beginObject();
    writeRecordHeader(political.header, political.variableBytesAsRead, json);
    json.number("unnamed_word", political.unnamedWord).number("side_count", political.sideCount);
    json.key("side_names").beginArray();
    for (std::int32_t side = 0; side < political.sideCount; ++side) json.name(raceName(side));
    json.endArray();
    writeMatrix(
        "tensions", political, [](const Tension& t) { return std::int64_t{t.tension}; }, json);
    writeMatrix(
        "tension_percents", political, [](const Tension& t) { return std::int64_t{t.percent}; },
        json);
    json.number("ally_ratio", political.allyRatio)
        .number("neutral_ratio", political.neutralRatio)
        .hex("tail", political.tail)
        .endObject();
}

}  // namespace dbmaint
