/*
 * Builds the schema of a ship and of its systems block's named and unnamed bytes. The descriptions
 * are put together from the same tables and constants that ship_json.cpp writes from, so member
 * names, offsets and counts in the text follow the code. Small helpers turn those tables into
 * phrases and byte members, one function builds each nested member, and shipSchema joins them in
 * the order in which the writer emits them.
 */
#include <array>
#include <string>
#include <vector>

#include "../core/name_tables.h"
#include "../core/ship.h"
#include "record_schemas.h"
#include "schema_fields.h"

namespace dbmaint {

namespace {

std::string blockSize() {
    return std::to_string(kSystemsBlockSize);
}

// "a, b and c"
std::string listed(const std::vector<std::string>& parts) {
    std::string list;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // With three parts, i = 1 adds ", " and i = 2, the last, adds " and ". A single part
        // stands alone, and an empty list gives an empty text.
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
    // There is no step in the loop header: `at` jumps to the end of each run. For 333, 334, 335,
    // 336, 339, 342 the first run goes from index 0 to `end` = 4 and gives "333 to 336"; 339 and
    // 342 then make runs of one and give single numbers.
    for (std::size_t at = 0; at < N;) {
        std::size_t end = at + 1;
        while (end < N && bytes[end].offset == bytes[end - 1].offset + 1) ++end;
        std::string part = std::to_string(bytes[at].offset);
        if (end - at > 1) part += " to " + std::to_string(bytes[end - 1].offset);
        parts.push_back(part);
        at = end;
    }
    return listed(parts);
}

// The named bytes as members, each a byte.
template <std::size_t N>
void addBlockBytes(ObjectSchema& object, const std::array<NamedBlockByte, N>& bytes) {
    for (const NamedBlockByte& byte : bytes) object.member(byte.name, byteSchema());
}

JsonValue systemsSchema() {
    ObjectSchema systems;
    // Walks the systems exactly as writeSystems does, so that both give the same member names.
    for (int system = 0; system < kSystemCount; ++system) {
        systems.member(systemMemberName(static_cast<SystemId>(system)), refTo("system_pair"));
    }
    return systems.schema();
}

JsonValue weaponTotalsSchema() {
    // Each weapon hardpoint takes two bytes, and this is the last one, inclusive. Three hardpoints
    // starting at byte 10 would end at 10 + 2 * 3 - 1 = 15.
    const std::size_t last = block::kWeaponHardpoints + 2 * block::kWeaponHardpointCount - 1;
    // Marked readOnly because the sums are derived; the bytes they come from are carried elsewhere
    // in the ship.
    return described(readOnly(refTo("system_pair")),
                     "The sums over the " + std::to_string(block::kWeaponHardpointCount) +
                         " weapon hardpoints (block bytes " +
                         std::to_string(block::kWeaponHardpoints) + " to " + std::to_string(last) +
                         "), in 8-bit arithmetic; those bytes are in systems_block_rest.");
}

JsonValue hardpointsSchema() {
    ObjectSchema hardpoint;
    // `place` counts from 0, so its largest value is one below the number of entries in the block.
    hardpoint.member("place", integerSchema(0, block::kDroneHardpointCount - 1));
    addBlockBytes(hardpoint, kHardpointBytes);
    // The length of the list has its own limit, kMaxDroneHardpoints, apart from the number of
    // entries that bounds `place`.
    return described(
        arrayOf(hardpoint.schema()).add("maxItems", kMaxDroneHardpoints),
        "The drone hardpoint entries that hold the ship's racks; each names the bytes " +
            offsetList(kHardpointBytes) + " of its " + std::to_string(block::kDroneHardpointSize) +
            "-byte entry at block offset " + std::to_string(block::kDroneHardpoints) + " + " +
            std::to_string(block::kDroneHardpointSize) +
            " x place, the others are in systems_block_rest.");
}

JsonValue dronesSchema() {
    ObjectSchema drones;
    addBlockBytes(drones, kDroneBytes);
    // The example in the description comes from calling droneLabel itself, so it shows a label in
    // the form the function really gives.
    drones
        .member("label", readOnly(described(stringSchema(),
                                            "The report's name of the drones, "
                                            "such as \"" +
                                                std::string(droneLabel(0, 0)) + "\".")))
        .member("hardpoints", hardpointsSchema());
    return drones.schema();
}

JsonValue shuttlesSchema() {
    // Only the first of three equal bytes becomes a member. A change to one of these values
    // therefore leaves its other two copies in systems_block_rest as they were.
    ObjectSchema shuttles("Block bytes " + offsetList(kShuttleBytes) +
                          ". Scatterpacks, suicide shuttles and wild weasels are each three "
                          "equal bytes; the first is named here, the other two are in "
                          "systems_block_rest.");
    addBlockBytes(shuttles, kShuttleBytes);
    return shuttles.schema();
}

JsonValue suppliesSchema() {
    ObjectSchema supplies;
    // The supplies are a nested part of the ship, so they get neither framing nor a tail of their
    // own.
    addFieldsSchema(supplies, Supplies{});
    return supplies.schema();
}

JsonValue fighterBaysSchema() {
    ObjectSchema bay;
    addFieldsSchema(bay, FighterBay{});
    // The length is read from a default-constructed ship, so it follows the array's size in tShip.
    return arrayOf(bay.schema(), tShip{}.fighterBays.size());
}

JsonValue blockRestSchema() {
    ObjectSchema run;
    // A run has at least one byte, which is two hexadecimal digits, and at most the whole block,
    // hence the length limits of 2 and twice the block size. Offsets end one below the block size.
    run.member("offset", described(integerSchema(0, kSystemsBlockSize - 1),
                                   "The offset of the run's first byte in the systems block."))
        .member("bytes",
                described(refTo("hex").add("minLength", 2).add("maxLength", 2 * kSystemsBlockSize),
                          "The run's block bytes, from offset on."));
    // The names and the count of shuttle bytes are taken from the tables, so a byte newly added to
    // one of them shows up in this text too.
    return described(arrayOf(run.schema()),
                     "The systems block's bytes no named member carries (the named ones are the "
                     "system pairs, the drones' " +
                         nameList(kDroneBytes) +
                         ", the named bytes of each hardpoint listed and the " +
                         countWord(kShuttleBytes.size()) +
                         " shuttle bytes), as maximal runs in offset order. With the named "
                         "members they give each of the block's " +
                         blockSize() + " bytes exactly once.");
}

}  // namespace

// A pair is an array with a fixed meaning for each position. prefixItems alone would accept
// shorter and longer arrays: minItems rules out the shorter ones, and maxItems and "items": false
// the longer ones.
JsonValue systemPairSchema() {
    return JsonValue::object({{"type", "array"},
                              {"description", "A system of the ship: [total, undamaged]."},
                              {"prefixItems", JsonValue::array({byteSchema(), byteSchema()})},
                              {"minItems", 2},
                              {"maxItems", 2},
                              {"items", false}});
}

JsonValue shipSchema() {
    ObjectSchema ship("A vessel; captain_id 0 is a shipyard vessel. The systems block's " +
                      blockSize() +
                      " bytes are carried once: the bytes systems, drones (with the hardpoints "
                      "listed) and shuttles name, and the rest in systems_block_rest.");
    addObjectFraming(ship, "ship");
    addFieldsSchema(ship, tShip{}, kAfterObjectId);
    // These members come from nested parts and from the systems block, not from the ship's
    // described fields, so each is added by hand.
    ship.member("systems", systemsSchema())
        .member("weapon_totals", weaponTotalsSchema())
        .member("drones", dronesSchema())
        .member("shuttles", shuttlesSchema())
        .member("supplies", suppliesSchema())
        .member("fighter_bays", fighterBaysSchema())
        .member("systems_block_rest", blockRestSchema());
    // Named by hand, because the fighter bays are not among the fields added by addFieldsSchema,
    // and the name it returns would not be what the tail follows.
    addTail(ship, "the fourth fighter bay");
    return ship.schema();
}

}  // namespace dbmaint
