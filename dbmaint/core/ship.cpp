/*
 * Works on a ship whose systems, drones and weapon hardpoints live as raw bytes in one fixed
 * block, and reads and writes the whole ship record. Accessors turn a system or hardpoint place
 * into a block offset and work on the bytes in place, so no second copy can drift from them. A bit
 * set marks the offsets that named values carry, and the runs it leaves out cover the rest.
 * Reading notes how many bytes the strings took, and writing derives the size words from that
 * count.
 */
#include "ship.h"

#include <algorithm>
#include <bit>

#include "variable_bytes.h"

namespace dbmaint {

namespace {

constexpr std::size_t kVisitedDroneEntries = 24;  // the 25th entry is never visited

}  // namespace

// The enum lists right warp before left, but the block stores left first, so these two are swapped
// by hand. The others follow their enum value: CenterWarp is 2, giving 9 + 4 = 13, and Barracks is
// 24, giving 57, so the pairs end just before the weapon hardpoints at 59.
std::size_t systemBlockOffset(SystemId system) {
    switch (system) {
        case SystemId::RightWarp:
            return 11;
        case SystemId::LeftWarp:
            return 9;
        default:
            return 9 + 2 * static_cast<std::size_t>(system);
    }
}

SystemPair systemOf(const tShip& ship, SystemId system) {
    const std::size_t at = systemBlockOffset(system);
    return {ship.systemsBlock[at], ship.systemsBlock[at + 1]};
}

void setSystem(tShip& ship, SystemId system, SystemPair pair) {
    const std::size_t at = systemBlockOffset(system);
    ship.systemsBlock[at] = pair.total;
    ship.systemsBlock[at + 1] = pair.undamaged;
}

// An offset past the block reads as 0, which a caller cannot tell from a stored 0.
std::uint8_t blockByte(const tShip& ship, std::size_t offset) {
    return offset < kSystemsBlockSize ? ship.systemsBlock[offset] : 0;
}

void setBlockByte(tShip& ship, std::size_t offset, std::uint8_t value) {
    if (offset < kSystemsBlockSize) ship.systemsBlock[offset] = value;
}

SystemPair weaponTotals(const tShip& ship) {
    SystemPair totals;
    for (std::size_t i = 0; i < block::kWeaponHardpointCount; ++i) {
        // Each sum is cut back to a byte, so it wraps at 256: counts adding up to 300 give 44.
        totals.total += ship.systemsBlock[block::kWeaponHardpoints + 2 * i];
        totals.undamaged += ship.systemsBlock[block::kWeaponHardpoints + 2 * i + 1];
    }
    return totals;
}

std::vector<DroneHardpoint> droneHardpoints(const tShip& ship) {
    const auto& blk = ship.systemsBlock;
    std::vector<DroneHardpoint> found;
    int rackSum = 0;
    const int wanted = signedByte(blk[block::kDroneRacks]);
    // With 5 racks wanted and entries holding 2, 0 and 4, places 0 and 2 are kept and the walk
    // ends at a sum of 6. A wanted count of zero or less finds nothing.
    for (std::size_t place = 0; place < kVisitedDroneEntries && rackSum < wanted; ++place) {
        const std::size_t at = block::droneEntry(place);
        const int racks = signedByte(blk[at + block::kEntryRacks]);
        if (racks <= 0) continue;
        rackSum += racks;
        // Entries beyond the limit still add to the sum; they are just not kept.
        if (found.size() < kMaxDroneHardpoints) {
            found.push_back({place, blk[at + block::kEntryReadyDrones],
                             blk[at + block::kEntryStorage], blk[at + block::kEntryRacks],
                             blk[at + block::kEntryRackSize]});
        }
    }
    return found;
}

std::string_view systemMemberName(SystemId system) {
    // Must stay in the order of SystemId, which indexes it.
    static constexpr std::array<std::string_view, kSystemCount> kNames{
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
    return kNames[static_cast<std::size_t>(system)];
}

BlockBytes namedBlockBytes(std::span<const std::size_t> hardpointPlaces) {
    BlockBytes named;
    for (int system = 0; system < kSystemCount; ++system) {
        const std::size_t at = systemBlockOffset(static_cast<SystemId>(system));
        named.set(at).set(at + 1);
    }
    for (const NamedBlockByte& byte : kDroneBytes) named.set(byte.offset);
    for (const NamedBlockByte& byte : kShuttleBytes) named.set(byte.offset);
    for (const std::size_t place : hardpointPlaces) {
        // Place 25 would start at offset 333, among the shuttle bytes, and set() does not check
        // its range.
        if (place >= block::kDroneHardpointCount) continue;
        for (const NamedBlockByte& byte : kHardpointBytes) {
            named.set(block::droneEntry(place) + byte.offset);
        }
    }
    return named;
}

std::vector<std::size_t> placesOf(std::span<const DroneHardpoint> hardpoints) {
    std::vector<std::size_t> places;
    places.reserve(hardpoints.size());
    for (const DroneHardpoint& h : hardpoints) places.push_back(h.place);
    return places;
}

// Tests up to 64 offsets at a time: from 70 it shifts word 1 right by 6, and a lowest set bit of 3
// then gives 73.
std::size_t BlockBytes::next(std::size_t from, bool named) const {
    while (from < kSystemsBlockSize) {
        const std::uint64_t word = named ? words_[from / 64] : ~words_[from / 64];
        const std::uint64_t ahead = word >> (from % 64);
        // The last word has bits past the block, which inversion turns to ones; the minimum keeps
        // them from being returned as offsets.
        if (ahead != 0) return std::min(from + std::countr_zero(ahead), kSystemsBlockSize);
        from = (from / 64 + 1) * 64;
    }
    return kSystemsBlockSize;
}

std::vector<BlockRun> unnamedRuns(const BlockBytes& named) {
    std::vector<BlockRun> runs;
    forEachUnnamedRun(named, [&runs](BlockRun run) { runs.push_back(run); });
    return runs;
}

namespace {

// The bytes of the ship's fields whose length varies, its bays' among them.
std::int64_t stringBytes(const tShip& ship) {
    std::int64_t bytes = variableBytesOf(ship) + variableBytesOf(ship.supplies);
    for (const FighterBay& bay : ship.fighterBays) bytes += variableBytesOf(bay);
    return bytes;
}

}  // namespace

SizeWords sizeWords(const tShip& ship) {
    const std::int32_t size =
        declaredSizeNow(ship.header, ship.stringBytesAsRead, stringBytes(ship));
    return {size, size};
}

void read(ByteCursor& in, const RecordFrame& frame, tShip& ship) {
    readHeaderAfterTag(in, ship.header);
    readFields(in, ship);
    in.bytes(ship.systemsBlock);
    readFields(in, ship.supplies);
    for (FighterBay& bay : ship.fighterBays) readFields(in, bay);
    ship.tail = readTail(in, frame);
    // Must come after the bays are read, since their strings count too; an earlier count would
    // make the written size too large.
    ship.stringBytesAsRead = stringBytes(ship);
}

// Keeps the same order as read().
void write(ByteSink& out, const tShip& ship) {
    writeRecordHeader(out, ship.header, sizeWords(ship));
    writeFields(out, ship);
    out.bytes(ship.systemsBlock);
    writeFields(out, ship.supplies);
    for (const FighterBay& bay : ship.fighterBays) writeFields(out, bay);
    out.bytes(ship.tail);
}

}  // namespace dbmaint
