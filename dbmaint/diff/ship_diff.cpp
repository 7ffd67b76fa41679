/*
 * Compares two readings of a ship in two passes. The first turns named values into text through
 * helpers such as systemText and bayText, and diffShown reports a line where the texts differ. The
 * second hands adoptNamedFields to compareUnparsedBytes, which gives a copy of the newer ship the
 * older one's named values, so that what still differs is bytes no line has explained. Both passes
 * must cover the same values: one that is shown but not adopted is reported twice, and a change in
 * one that is adopted but not shown goes unreported.
 */
#include "ship_diff.h"

#include <string>

#include "../core/name_tables.h"
#include "../report/ship_lines.h"
#include "diff_text.h"
#include "labelled_fields.h"
#include "unparsed_bytes.h"

namespace dbmaint {

namespace {

// Ties an offset in the systems block to its label. The table below drives both diffSystemsBlock
// and adoptBlockBytes, so a new row is shown and adopted together.
struct BlockByte {
    std::size_t offset;
    const char* label;
};

// Single bytes of the systems block with a meaning of their own. The
// scatterpacks, suicide shuttles and wild weasels are each kept three times.
constexpr BlockByte kBlockBytes[] = {
    {block::kDroneType, "drone type"},
    {block::kDroneSpeed, "drone speed"},
    {block::kDroneRacks, "drone racks"},
    {block::kDronesMax, "drones maximum"},
    {block::kDronesCurrent, "drones"},
    {block::kShuttlesCount, "shuttles"},
    {block::kShuttlesMax, "shuttles maximum"},
    {block::kShuttlesLoaded, "shuttles loaded"},
    {block::kScatterpacks, "scatterpacks"},
    {block::kScatterpacks + 1, "scatterpacks (second copy)"},
    {block::kScatterpacks + 2, "scatterpacks (third copy)"},
    {block::kSuicideShuttles, "suicide shuttles"},
    {block::kSuicideShuttles + 1, "suicide shuttles (second copy)"},
    {block::kSuicideShuttles + 2, "suicide shuttles (third copy)"},
    {block::kWildWeasels, "wild weasels"},
    {block::kWildWeasels + 1, "wild weasels (second copy)"},
    {block::kWildWeasels + 2, "wild weasels (third copy)"},
};

// The bytes of a drone hardpoint entry that the report shows.
constexpr std::size_t kDroneEntryBytes[] = {block::kEntryReadyDrones, block::kEntryStorage,
                                            block::kEntryRacks, block::kEntryRackSize};

// Compares the finished texts, not the values: where one text holds several values, a change in
// one of them gives a single line with all of them, old and new.
void diffShown(const std::string& label, const std::string& before, const std::string& after,
               DiffReport& report) {
    if (before != after) report.difference(changeLine(label, before, after));
}

// What is still undamaged comes first: 3 of 4 gives "3/4". std::to_string takes the bytes as int,
// so they print as numbers and not as characters.
std::string pairText(std::uint8_t undamaged, std::uint8_t total) {
    return std::to_string(undamaged) + '/' + std::to_string(total);
}

std::string systemText(const tShip& ship, SystemId system) {
    const SystemPair pair = systemOf(ship, system);
    return pairText(pair.undamaged, pair.total);
}

std::string weaponText(const tShip& ship, std::size_t place) {
    // Each hardpoint takes two bytes, the total and then the undamaged count, so place 2 starts at
    // kWeaponHardpoints + 4. pairText wants them the other way round: bytes 4, 3 become "3/4".
    const std::size_t at = block::kWeaponHardpoints + 2 * place;
    return pairText(blockByte(ship, at + 1), blockByte(ship, at));
}

std::string droneEntryText(const tShip& ship, std::size_t place) {
    // The four bytes shown here must stay the ones listed in kDroneEntryBytes, or a change is
    // reported twice or not at all.
    const std::size_t at = block::droneEntry(place);
    return "ready " + std::to_string(blockByte(ship, at + block::kEntryReadyDrones)) + ", racks " +
           std::to_string(blockByte(ship, at + block::kEntryRacks)) + ", rack size " +
           std::to_string(blockByte(ship, at + block::kEntryRackSize)) + ", storage " +
           std::to_string(blockByte(ship, at + block::kEntryStorage));
}

std::string bayText(const FighterBay& bay) {
    return std::to_string(bay.fightersCurrent) + '/' + std::to_string(bay.fightersMax) + ' ' +
           quotedText(bay.fighterType);
}

// A bay keeps its maximum and its fighter type a second time.
std::string bayCopyText(const FighterBay& bay) {
    return std::to_string(bay.fightersMaxCopy) + ' ' + quotedText(bay.fighterTypeCopy);
}

void diffSystemsBlock(const tShip& a, const tShip& b, DiffReport& report) {
    for (const SystemItem& s : kReportedSystems) {
        diffShown("system " + std::string(s.label), systemText(a, s.system),
                  systemText(b, s.system), report);
    }
    // Places count from 0 in the record and from 1 in the report.
    for (std::size_t i = 0; i < block::kWeaponHardpointCount; ++i) {
        diffShown("weapon hardpoint " + std::to_string(i + 1), weaponText(a, i), weaponText(b, i),
                  report);
    }
    for (const BlockByte& byte : kBlockBytes) {
        diffShown(byte.label, std::to_string(blockByte(a, byte.offset)),
                  std::to_string(blockByte(b, byte.offset)), report);
    }
    for (std::size_t i = 0; i < block::kWeaponHardpointCount; ++i) {
        diffShown("drone hardpoint " + std::to_string(i + 1), droneEntryText(a, i),
                  droneEntryText(b, i), report);
    }
}

void diffFighterBays(const tShip& a, const tShip& b, DiffReport& report) {
    // The older ship's bay count bounds the walk and the same index is used on the newer ship,
    // which must therefore hold at least as many bays.
    for (std::size_t i = 0; i < a.fighterBays.size(); ++i) {
        const std::string bay = "fighter bay " + std::to_string(i + 1);
        diffShown(bay, bayText(a.fighterBays[i]), bayText(b.fighterBays[i]), report);
        diffShown(bay + " (copy)", bayCopyText(a.fighterBays[i]), bayCopyText(b.fighterBays[i]),
                  report);
    }
}

void adoptBlockBytes(const tShip& from, tShip& into) {
    for (const SystemItem& s : kReportedSystems)
        setSystem(into, s.system, systemOf(from, s.system));
    // Twice the count, because each hardpoint has a total byte and an undamaged byte.
    for (std::size_t i = 0; i < 2 * block::kWeaponHardpointCount; ++i) {
        setBlockByte(into, block::kWeaponHardpoints + i,
                     blockByte(from, block::kWeaponHardpoints + i));
    }
    for (const BlockByte& byte : kBlockBytes) {
        setBlockByte(into, byte.offset, blockByte(from, byte.offset));
    }
    for (std::size_t i = 0; i < block::kWeaponHardpointCount; ++i) {
        for (const std::size_t entryByte : kDroneEntryBytes) {
            const std::size_t at = block::droneEntry(i) + entryByte;
            setBlockByte(into, at, blockByte(from, at));
        }
    }
}

void adoptNamedFields(const tShip& from, tShip& into) {
    adoptLabelledFields(from, into);
    adoptBlockBytes(from, into);
    adoptLabelledFields(from.supplies, into.supplies);
    // Taken field by field and not as whole bays, so that anything else a bay may hold keeps its
    // newer value and can still show up as a byte difference.
    for (std::size_t i = 0; i < from.fighterBays.size(); ++i) {
        into.fighterBays[i].fightersCurrent = from.fighterBays[i].fightersCurrent;
        into.fighterBays[i].fightersMax = from.fighterBays[i].fightersMax;
        into.fighterBays[i].fighterType = from.fighterBays[i].fighterType;
        into.fighterBays[i].fightersMaxCopy = from.fighterBays[i].fightersMaxCopy;
        into.fighterBays[i].fighterTypeCopy = from.fighterBays[i].fighterTypeCopy;
    }
    into.stringBytesAsRead = from.stringBytesAsRead;
    // With the size words and class tag taken over, a change in the framing gives no line from
    // diffShip.
    adoptFraming(from, into);
}

}  // namespace

void diffShip(const tShip& before, const tShip& after, DiffReport& report) {
    diffLabelledFields(before, after, report);
    diffSystemsBlock(before, after, report);
    diffLabelledFields(before.supplies, after.supplies, report);
    diffFighterBays(before, after, report);
    compareUnparsedBytes(before, after, adoptNamedFields, report);
}

}  // namespace dbmaint
