#include "ship_json.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "../core/name_tables.h"
#include "json_fields.h"
#include "record_json.h"

namespace dbmaint {

namespace {

// A system as [total, undamaged]: a ship has 26 of them, and the pair's two
// names would take more room than the numbers.
void writePair(std::string_view memberName, SystemPair pair, JsonWriter& json) {
    json.numbers(memberName, std::array{pair.total, pair.undamaged});
}

void writeSystems(const tShip& ship, JsonWriter& json) {
    json.key("systems").beginObject();
    for (int system = 0; system < kSystemCount; ++system) {
        const auto id = static_cast<SystemId>(system);
        writePair(systemMemberName(id), systemOf(ship, id), json);
    }
    json.endObject();
    writePair("weapon_totals", weaponTotals(ship), json);
}

// The named bytes at `base` in the block, each as a number.
template <std::size_t N>
void writeBlockBytes(const tShip& ship, const std::array<NamedBlockByte, N>& bytes,
                     std::size_t base, JsonWriter& json) {
    for (const NamedBlockByte& byte : bytes) {
        json.number(byte.name, blockByte(ship, base + byte.offset));
    }
}

void writeDrones(const tShip& ship, std::span<const DroneHardpoint> hardpoints, JsonWriter& json) {
    json.key("drones").beginObject();
    writeBlockBytes(ship, kDroneBytes, 0, json);
    json.name("label",
              droneLabel(blockByte(ship, block::kDroneType), blockByte(ship, block::kDroneSpeed)));
    json.key("hardpoints").beginArray();
    for (const DroneHardpoint& h : hardpoints) {
        json.beginObject().number("place", static_cast<std::int64_t>(h.place));
        writeBlockBytes(ship, kHardpointBytes, block::droneEntry(h.place), json);
        json.endObject();
    }
    json.endArray().endObject();
}

void writeShuttles(const tShip& ship, JsonWriter& json) {
    json.key("shuttles").beginObject();
    writeBlockBytes(ship, kShuttleBytes, 0, json);
    json.endObject();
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

// The block bytes the ship's named values carry; a ship has at most
// kMaxDroneHardpoints hardpoints.
BlockBytes namedBytesOf(std::span<const DroneHardpoint> hardpoints) {
    std::array<std::size_t, kMaxDroneHardpoints> places{};
    const std::size_t count = std::min(hardpoints.size(), places.size());
    for (std::size_t i = 0; i < count; ++i) places[i] = hardpoints[i].place;
    return namedBlockBytes(std::span(places).first(count));
}

// The block bytes no named member carries, as runs in offset order: with the
// named members they carry every block byte exactly once.
void writeBlockRest(const tShip& ship, std::span<const DroneHardpoint> hardpoints,
                    JsonWriter& json) {
    json.key("systems_block_rest").beginArray();
    forEachUnnamedRun(namedBytesOf(hardpoints), [&](BlockRun run) {
        json.beginObject()
            .number("offset", static_cast<std::int64_t>(run.offset))
            .hex("bytes", std::span(ship.systemsBlock).subspan(run.offset, run.length))
            .endObject();
    });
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
