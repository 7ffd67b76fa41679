#include "ship.h"

namespace dbmaint {

namespace {

// Bytes of a drone hardpoint entry.
constexpr std::size_t kReadyDrones = 0;
constexpr std::size_t kStorage = 2;
constexpr std::size_t kRacks = 4;
constexpr std::size_t kRackSize = 6;
constexpr std::size_t kVisitedDroneEntries = 24;  // the 25th entry is never visited

std::size_t droneEntryOffset(std::size_t place) {
    return block::kDroneHardpoints + place * block::kDroneHardpointSize;
}

void readSupplies(ByteCursor& in, Supplies& s) {
    s.marinesMax = in.u8();
    s.marinesCount = in.u8();
    s.marinesLoaded = in.u8();
    s.tBombsMax = in.u8();
    s.tBombsCount = in.u8();
    s.tBombsLoaded = in.u8();
    s.sparesMax = in.u8();
    s.sparesCount = in.u8();
    s.sparesLoaded = in.u8();
}

void writeSupplies(ByteSink& out, const Supplies& s) {
    out.u8(s.marinesMax);
    out.u8(s.marinesCount);
    out.u8(s.marinesLoaded);
    out.u8(s.tBombsMax);
    out.u8(s.tBombsCount);
    out.u8(s.tBombsLoaded);
    out.u8(s.sparesMax);
    out.u8(s.sparesCount);
    out.u8(s.sparesLoaded);
}

void readFighterBay(ByteCursor& in, FighterBay& bay) {
    bay.fightersCurrent = in.u8();
    bay.fightersMax = in.u8();
    bay.fightersMaxCopy = in.u8();
    bay.bayByte = in.u8();
    bay.fighterType = in.dbString();
    bay.fighterTypeCopy = in.dbString();
}

void writeFighterBay(ByteSink& out, const FighterBay& bay) {
    out.u8(bay.fightersCurrent);
    out.u8(bay.fightersMax);
    out.u8(bay.fightersMaxCopy);
    out.u8(bay.bayByte);
    out.dbString(bay.fighterType);
    out.dbString(bay.fighterTypeCopy);
}

}  // namespace

std::size_t systemBlockOffset(SystemId system) {
    switch (system) {
        case rightWarp:
            return 11;
        case leftWarp:
            return 9;
        default:
            return 9 + 2 * static_cast<std::size_t>(system);
    }
}

std::vector<DroneHardpoint> findDroneHardpoints(
    const std::array<std::uint8_t, kSystemsBlockSize>& blk, std::uint8_t droneRacks) {
    std::vector<DroneHardpoint> found;
    int rackSum = 0;
    const int wanted = signedByte(droneRacks);
    for (std::size_t place = 0; place < kVisitedDroneEntries && rackSum < wanted; ++place) {
        const std::size_t at = droneEntryOffset(place);
        const int racks = signedByte(blk[at + kRacks]);
        if (racks <= 0) continue;
        rackSum += racks;
        if (found.size() < kMaxDroneHardpoints) {
            found.push_back({place, blk[at + kReadyDrones], blk[at + kStorage], blk[at + kRacks],
                             blk[at + kRackSize]});
        }
    }
    return found;
}

void loadSystemsView(tShip& ship) {
    const auto& blk = ship.systemsBlock;
    SystemsView& v = ship.view;
    for (int s = 0; s < kSystemCount; ++s) {
        const std::size_t at = systemBlockOffset(static_cast<SystemId>(s));
        v.systems[static_cast<std::size_t>(s)] = {blk[at], blk[at + 1]};
    }
    v.weaponTotals = {};
    for (std::size_t i = 0; i < block::kWeaponHardpointCount; ++i) {
        v.weaponTotals.total += blk[block::kWeaponHardpoints + 2 * i];
        v.weaponTotals.undamaged += blk[block::kWeaponHardpoints + 2 * i + 1];
    }
    v.droneType = blk[block::kDroneType];
    v.droneSpeed = blk[block::kDroneSpeed];
    v.droneCode = blk[block::kDroneCode];
    v.droneRacks = blk[block::kDroneRacks];
    v.dronesMax = blk[block::kDronesMax];
    v.dronesCurrent = blk[block::kDronesCurrent];
    v.shuttlesCount = blk[block::kShuttlesCount];
    v.shuttlesMax = blk[block::kShuttlesMax];
    v.shuttlesLoaded = blk[block::kShuttlesLoaded];
    v.droneHardpoints = findDroneHardpoints(blk, v.droneRacks);
}

std::array<std::uint8_t, kSystemsBlockSize> blockWithView(const tShip& ship) {
    auto blk = ship.systemsBlock;
    const SystemsView& v = ship.view;
    for (int s = 0; s < kSystemCount; ++s) {
        const std::size_t at = systemBlockOffset(static_cast<SystemId>(s));
        blk[at] = v.systems[static_cast<std::size_t>(s)].total;
        blk[at + 1] = v.systems[static_cast<std::size_t>(s)].undamaged;
    }
    blk[block::kShuttlesCount] = v.shuttlesCount;
    blk[block::kShuttlesMax] = v.shuttlesMax;
    blk[block::kShuttlesLoaded] = v.shuttlesLoaded;
    blk[block::kDroneType] = v.droneType;
    blk[block::kDroneSpeed] = v.droneSpeed;
    blk[block::kDroneCode] = v.droneCode;
    blk[block::kDroneRacks] = v.droneRacks;
    blk[block::kDronesMax] = v.dronesMax;
    blk[block::kDronesCurrent] = v.dronesCurrent;
    for (const DroneHardpoint& h : v.droneHardpoints) {
        if (h.place >= block::kWeaponHardpointCount) continue;  // never outside the block
        const std::size_t at = droneEntryOffset(h.place);
        blk[at + kStorage] = h.storage;
        blk[at + kRacks] = h.racks;
        blk[at + kRackSize] = h.rackSize;
    }
    return blk;
}

void read(ByteCursor& in, const RecordFrame& frame, tShip& ship) {
    readHeaderAfterTag(in, ship.header);
    ship.extraWord = in.u32();
    in.bytes(ship.extraBytes);
    ship.captainId = in.u32();
    ship.extraByte = in.u8();
    ship.race = in.u32();
    ship.hullClass = in.u32();
    ship.bpv = in.u32();
    ship.epv = in.u32();
    ship.shipType = in.dbString();
    ship.shipName = in.dbString();
    in.bytes(ship.systemsBlock);
    readSupplies(in, ship.supplies);
    for (FighterBay& bay : ship.fighterBays) readFighterBay(in, bay);
    ship.tail = readTail(in, frame);
    ship.changed = false;
    loadSystemsView(ship);
}

void write(ByteSink& out, const tShip& ship) {
    writeRecordHeader(out, ship.header);
    out.u32(ship.extraWord);
    out.bytes(ship.extraBytes);
    out.u32(ship.captainId);
    out.u8(ship.extraByte);
    out.u32(ship.race);
    out.u32(ship.hullClass);
    out.u32(ship.bpv);
    out.u32(ship.epv);
    out.dbString(ship.shipType);
    out.dbString(ship.shipName);
    out.bytes(ship.changed ? blockWithView(ship) : ship.systemsBlock);
    writeSupplies(out, ship.supplies);
    for (const FighterBay& bay : ship.fighterBays) writeFighterBay(out, bay);
    out.bytes(ship.tail);
}

}  // namespace dbmaint
