/*
 * Streams single database records into a JsonWriter, each as one object. Apart from the prelim
 * header, which is fields alone, a record goes out as its header, the fields describeFields lists,
 * any nested lists, and last its tail bytes. Output order is call order, since the writer keeps
 * nothing to rearrange.
 */
#include "fixed_records_json.h"

#include <algorithm>
#include <string_view>

#include "../core/name_tables.h"
#include "json_fields.h"
#include "record_json.h"

namespace dbmaint {

namespace {

// The tension matrix row by row: the tensions, or their percentages.
template <typename Field>
void writeMatrix(std::string_view memberName, const tPoliticalObject& political, Field field,
                 JsonWriter& json) {
    json.key(memberName).beginArray();
    const auto sides = static_cast<std::size_t>(political.sideCount);
    // A short tension list ends the matrix early: 3 sides with 7 tensions give rows of 3, 3 and 1.
    // With no sides the array is empty.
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
    writeFieldsJson(c, json);
    json.hex("tail", c.tail).endObject();
}

void writeMapJson(const tMapObject& map, std::span<const tMetaMapHex> hexes, JsonWriter& json) {
    json.beginObject();
    writeRecordHeader(map.header, json);
    writeFieldsJson(map, json);
    json.hex("tail", map.tail);
    json.key("hexes").beginArray();
    for (const tMetaMapHex& hex : hexes) {
        // Only marks the break; the hex's opening brace writes the comma first and then the new
        // line.
        json.breakLine();
        writeHexJson(hex, json);
        // Called between hexes, so a large map need not be held in memory as one text.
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
    writeFieldsJson(political, json);
    json.key("side_names").beginArray();
    for (std::int32_t side = 0; side < political.sideCount; ++side) json.name(raceName(side));
    json.endArray();
    writeMatrix(
        "tensions", political, [](const Tension& t) { return std::int64_t{t.tension}; }, json);
    writeMatrix(
        "tension_percents", political, [](const Tension& t) { return std::int64_t{t.percent}; },
        json);
    // No key or object is opened here, so the ratios become members of the political object
    // itself.
    writeFieldsJson(political.ratios, json);
    json.hex("tail", political.tail).endObject();
}

}  // namespace dbmaint
