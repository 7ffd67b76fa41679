/*
 * Writes a ship in a fixed order: kind, framing, plain fields, sections, tail.
 */
#include "ship_json.h"

#include <vector>

#include "json_sections.h"
#include "record_json.h"

namespace dbmaint {

void writeShipJson(const tShip& ship, JsonWriter& json) {
    json.beginObject().name("kind", "ship");
    writeRecordHeader(ship.header, ship.stringBytesAsRead, json);
    writeFieldsJson(ship, json);
    // The hardpoint places are worked out first because the sections' description takes them as an
    // argument.
    std::vector<std::size_t> places = placesOf(droneHardpoints(ship));
    JsonSections sections(json);
    describeSections(sections, ship, places);
    json.hex("tail", ship.tail).endObject();
}

}  // namespace dbmaint
