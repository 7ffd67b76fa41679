#include "ship.h"

namespace dbmaint {

namespace {

constexpr std::size_t kVisitedDroneEntries = 24;  // the 25th entry is never visited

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
    in.dbString(bay.fighterType);
    in.dbString(bay.fighterTypeCopy);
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

std::uint8_t blockByte(const tShip& ship, std::size_t offset) {
    return offset < kSystemsBlockSize ? ship.systemsBlock[offset] : 0;
}

void setBlockByte(tShip& ship, std::size_t offset, std::uint8_t value) {
    if (offset < kSystemsBlockSize) ship.systemsBlock[offset] = value;
}

SystemPair weaponTotals(const tShip& ship) {
    SystemPair totals;
    for (std::size_t i = 0; i < block::kWeaponHardpointCount; ++i) {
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
    for (std::size_t place = 0; place < kVisitedDroneEntries && rackSum < wanted; ++place) {
        const std::size_t at = block::droneEntry(place);
        const int racks = signedByte(blk[at + block::kEntryRacks]);
        if (racks <= 0) continue;
        rackSum += racks;
        if (found.size() < kMaxDroneHardpoints) {
            found.push_back({place, blk[at + block::kEntryReadyDrones],
                             blk[at + block::kEntryStorage], blk[at + block::kEntryRacks],
                             blk[at + block::kEntryRackSize]});
        }
    }
    return found;
}

namespace {

std::int64_t stringBytes(const tShip& ship) {
    std::int64_t bytes = lengthOf(ship.shipType) + lengthOf(ship.shipName);
    for (const FighterBay& bay : ship.fighterBays) {
        bytes += lengthOf(bay.fighterType) + lengthOf(bay.fighterTypeCopy);
    }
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
    ship.extraWord = in.i32();
    in.bytes(ship.extraBytes);
    ship.captainId = in.i32();
    ship.extraByte = in.u8();
    ship.race = in.i32();
    ship.hullClass = in.i32();
    ship.bpv = in.i32();
    ship.epv = in.i32();
    in.dbString(ship.shipType);
    in.dbString(ship.shipName);
    in.bytes(ship.systemsBlock);
    readSupplies(in, ship.supplies);
    for (FighterBay& bay : ship.fighterBays) readFighterBay(in, bay);
    ship.tail = readTail(in, frame);
    ship.stringBytesAsRead = stringBytes(ship);
}

void write(ByteSink& out, const tShip& ship) {
    writeRecordHeader(out, ship.header, sizeWords(ship));
    out.i32(ship.extraWord);
    out.bytes(ship.extraBytes);
    out.i32(ship.captainId);
    out.u8(ship.extraByte);
    out.i32(ship.race);
    out.i32(ship.hullClass);
    out.i32(ship.bpv);
    out.i32(ship.epv);
    out.dbString(ship.shipType);
    out.dbString(ship.shipName);
    out.bytes(ship.systemsBlock);
    writeSupplies(out, ship.supplies);
    for (const FighterBay& bay : ship.fighterBays) writeFighterBay(out, bay);
    out.bytes(ship.tail);
}

}  // namespace dbmaint
