/*
 * Builds the JSON schema of a ship and of the two-number pairs its systems are written as. The
 * descriptions take their offsets, sizes and names from the block constants and byte tables, so
 * their wording follows the layout when it changes. shipNotes words the members that need
 * explaining, and shipSchema passes those notes on while it adds framing, fields, sections and
 * tail to one object schema.
 */
#include <array>
#include <string>
#include <vector>

#include "../core/name_tables.h"
#include "../core/ship.h"
#include "record_schemas.h"
#include "schema_sections.h"

namespace dbmaint {

namespace {

std::string blockSize() {
    return std::to_string(kSystemsBlockSize);
}

// "a, b and c"
std::string listed(const std::vector<std::string>& parts) {
    std::string list;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Only the last part is joined by " and ", so two parts give "a and b" and three give "a,
        // b and c". A single part stands alone, and no parts give an empty text.
        if (i > 0) list += i + 1 == parts.size() ? " and " : ", ";
        list += parts[i];
    }
    return list;
}

template <std::size_t N>
std::string nameList(const std::array<NamedBlockByte, N>& bytes) {
    std::vector<std::string> names;
    names.reserve(N);
    for (const NamedBlockByte& byte : bytes) names.emplace_back(byte.name);
    return listed(names);
}

// "333 to 336, 339 and 342": offsets in increasing order, runs of
// consecutive ones as ranges.
template <std::size_t N>
std::string offsetList(const std::array<NamedBlockByte, N>& bytes) {
    std::vector<std::string> parts;
    for (std::size_t at = 0; at < N;) {
        // One past the last entry of the run that starts at `at`. For 333, 334, 335, 336, 339 the
        // first run ends at index 4 and gives "333 to 336"; the next starts there and gives "339".
        // Entries out of order would only split into more runs.
        std::size_t end = at + 1;
        while (end < N && bytes[end].offset == bytes[end - 1].offset + 1) ++end;
        std::string part = std::to_string(bytes[at].offset);
        if (end - at > 1) part += " to " + std::to_string(bytes[end - 1].offset);
        parts.push_back(part);
        at = end;
    }
    return listed(parts);
}

// The words of the ship's sections the description does not give.
SchemaNotes shipNotes() {
    // Each hardpoint takes two bytes here and the last one counts, hence the minus one: 10
    // hardpoints from byte 100 would end at byte 119.
    const std::size_t lastWeaponByte =
        block::kWeaponHardpoints + 2 * block::kWeaponHardpointCount - 1;
    SchemaNotes notes;
    // A note is keyed by the member's path, with a dot before a member of an inner object.
    notes
        .describe("weapon_totals",
                  "The sums over the " + std::to_string(block::kWeaponHardpointCount) +
                      " weapon hardpoints (block bytes " +
                      std::to_string(block::kWeaponHardpoints) + " to " +
                      std::to_string(lastWeaponByte) +
                      "), in 8-bit arithmetic; those bytes are in systems_block_rest.")
        .describe("drones.label", "The report's name of the drones, such as \"" +
                                      std::string(droneLabel(0, 0)) + "\".")
        .describe("drones.hardpoints",
                  "The drone hardpoint entries that hold the ship's racks; each names the bytes " +
                      offsetList(kHardpointBytes) + " of its " +
                      std::to_string(block::kDroneHardpointSize) + "-byte entry at block offset " +
                      std::to_string(block::kDroneHardpoints) + " + " +
                      std::to_string(block::kDroneHardpointSize) +
                      " x place, the others are in systems_block_rest.")
        .describe("shuttles", "Block bytes " + offsetList(kShuttleBytes) +
                                  ". Scatterpacks, suicide shuttles and wild weasels are each "
                                  "three equal bytes; the first is named here, the other two are "
                                  "in systems_block_rest.")
        .describe("systems_block_rest",
                  "The systems block's bytes no named member carries (the named ones are the "
                  "system pairs, the drones' " +
                      nameList(kDroneBytes) +
                      ", the named bytes of each hardpoint listed and the " +
                      countWord(kShuttleBytes.size()) +
                      " shuttle bytes), as maximal runs in offset order. With the named "
                      "members they give each of the block's " +
                      blockSize() + " bytes exactly once.")
        .describe("systems_block_rest.offset",
                  "The offset of the run's first byte in the systems block.")
        .describe("systems_block_rest.bytes", "The run's block bytes, from offset on.");
    return notes;
}

}  // namespace

// prefixItems alone would accept a shorter or longer array. minItems demands both numbers, and
// maxItems with items false shuts out a third.
SchemaValue systemPairSchema() {
    return SchemaValue::object({{"type", "array"},
                                {"description", "A system of the ship: [total, undamaged]."},
                                {"prefixItems", SchemaValue::array({byteSchema(), byteSchema()})},
                                {"minItems", 2},
                                {"maxItems", 2},
                                {"items", false}});
}

SchemaValue shipSchema() {
    ObjectSchema ship("A vessel; captain_id 0 is a shipyard vessel. The systems block's " +
                      blockSize() +
                      " bytes are carried once: the bytes systems, drones (with the hardpoints "
                      "listed) and shuttles name, and the rest in systems_block_rest.");
    addObjectFraming(ship, "ship");
    // A default-made ship stands in for a record, since the schema needs the fields and not their
    // values.
    const tShip blank;
    addFieldsSchema(ship, blank, kAfterObjectId);
    // Stays empty going in: the schema describes no particular ship's hardpoints.
    std::vector<std::size_t> places;
    addSectionsSchema(ship, shipNotes(), blank, places);
    addTail(ship, "the fourth fighter bay");
    return ship.schema();
}

}  // namespace dbmaint
