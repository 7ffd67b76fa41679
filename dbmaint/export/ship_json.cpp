#include "ship_json.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "../report/ship_lines.h"
#include "json_fields.h"
#include "record_json.h"

namespace dbmaint {

namespace {

// The systems in the order of SystemId.
constexpr std::array<std::string_view, kSystemCount> kSystemNames{
    "right_warp",
    "left_warp",
    "center_warp",
    "impulse",
    "aux_power",
    "bridge",
    "sensor",
    "scanner",
    "damage_control_boxes",
    "repair",
    "forward_hull",
    "aft_hull",
    "center_hull",
    "tractors",
    "excess_damage",
    "transporters",
    "shuttle_boxes",
    "batteries",
    "labs",
    "cargo",
    "armour",
    "cloak_cost",
    "damage_control_group",
    "probes",
    "barracks",
};

// A system as [total, undamaged]: a ship has 26 of them, and the pair's two
// names would take more room than the numbers.
void writePair(std::string_view memberName, SystemPair pair, JsonWriter& json) {
    json.key(memberName).beginArray().number(pair.total).number(pair.undamaged).endArray();
}

void writeSystems(const tShip& ship, JsonWriter& json) {
    json.key("systems").beginObject();
    for (int system = 0; system < kSystemCount; ++system) {
        writePair(kSystemNames[static_cast<std::size_t>(system)],
                  systemOf(ship, static_cast<SystemId>(system)), json);
    }
    json.endObject();
    writePair("weapon_totals", weaponTotals(ship), json);
}

void writeDrones(const tShip& ship, std::span<const DroneHardpoint> hardpoints, JsonWriter& json) {
    json.key("drones")
        .beginObject()
        .number("type", blockByte(ship, block::kDroneType))
        .number("speed", blockByte(ship, block::kDroneSpeed))
        .name("label",
              droneLabel(blockByte(ship, block::kDroneType), blockByte(ship, block::kDroneSpeed)))
        .number("code", blockByte(ship, block::kDroneCode))
        .number("racks", blockByte(ship, block::kDroneRacks))
        .number("maximum", blockByte(ship, block::kDronesMax))
        .number("current", blockByte(ship, block::kDronesCurrent));
    json.key("hardpoints").beginArray();
    for (const DroneHardpoint& h : hardpoints) {
        json.beginObject()
            .number("place", static_cast<std::int64_t>(h.place))
            .number("ready_drones", h.readyDrones)
            .number("storage", h.storage)
            .number("racks", h.racks)
            .number("rack_size", h.rackSize)
            .endObject();
    }
    json.endArray().endObject();
}

void writeShuttles(const tShip& ship, JsonWriter& json) {
    json.key("shuttles")
        .beginObject()
        .number("count", blockByte(ship, block::kShuttlesCount))
        .number("maximum", blockByte(ship, block::kShuttlesMax))
        .number("loaded", blockByte(ship, block::kShuttlesLoaded))
        .number("scatterpacks", blockByte(ship, block::kScatterpacks))
        .number("suicide_shuttles", blockByte(ship, block::kSuicideShuttles))
        .number("wild_weasels", blockByte(ship, block::kWildWeasels))
        .endObject();
}

void writeFighterBays(const tShip& ship, JsonWriter& json) {
    json.key("fighter_bays").beginArray();
    for (const FighterBay& bay : ship.fighterBays) {
        json.beginObject();
        writeFieldsJson(bay, json);
        json.endObject();
    }
    json.endArray();
}

// The block bytes no named member carries, as runs in offset order: with the
// named members they carry every block byte exactly once.
void writeBlockRest(const tShip& ship, std::span<const DroneHardpoint> hardpoints,
                    JsonWriter& json) {
    const std::vector<std::size_t> places = placesOf(hardpoints);
    json.key("systems_block_rest").beginArray();
    for (const BlockRun& run : unnamedRuns(namedBlockBytes(places))) {
        json.beginObject()
            .number("offset", static_cast<std::int64_t>(run.offset))
            .hex("bytes", std::span(ship.systemsBlock).subspan(run.offset, run.length))
            .endObject();
    }
    json.endArray();
}

}  // namespace

void writeShipJson(const tShip& ship, JsonWriter& json) {
    json.beginObject().name("kind", "ship");
    writeRecordHeader(ship.header, ship.stringBytesAsRead, json);
    writeFieldsJson(ship, json);
    writeSystems(ship, json);
    const std::vector<DroneHardpoint> hardpoints = droneHardpoints(ship);
    writeDrones(ship, hardpoints, json);
    writeShuttles(ship, json);
    json.key("supplies").beginObject();
    writeFieldsJson(ship.supplies, json);
    json.endObject();
    writeFighterBays(ship, json);
    writeBlockRest(ship, hardpoints, json);
    json.hex("tail", ship.tail).endObject();
}

}  // namespace dbmaint
