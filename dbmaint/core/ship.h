#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "byte_cursor.h"
#include "record_header.h"

namespace dbmaint {

inline constexpr char kShipTag[] = ".?AVtShip@@";
inline constexpr std::size_t kSystemsBlockSize = 449;

// The 25 systems in the order of the systems view (and of the report).
enum SystemId : int {
    rightWarp,
    leftWarp,
    centerWarp,
    impulse,
    auxPower,
    bridge,
    sensor,
    scanner,
    damageControlBoxes,
    repair,
    forwardHull,
    aftHull,
    centerHull,
    tractors,
    excessDamage,
    transporters,
    shuttleBoxes,
    batteries,
    labs,
    cargo,
    armour,
    cloakCost,
    damageControlGroup,
    probes,
    barracks,
    kSystemCount
};

// Offset of a system's (total, undamaged) pair in the systems block. The left
// warp pair comes first in the block, the right one second.
std::size_t systemBlockOffset(SystemId system);

// Offsets of named bytes inside the systems block.
namespace block {
inline constexpr std::size_t kWeaponHardpoints = 59;  // 25 x (count, undamaged)
inline constexpr std::size_t kWeaponHardpointCount = 25;
inline constexpr std::size_t kDroneType = 121;
inline constexpr std::size_t kDroneSpeed = 122;
inline constexpr std::size_t kDroneCode = 123;
inline constexpr std::size_t kDroneRacks = 125;
inline constexpr std::size_t kDronesMax = 127;
inline constexpr std::size_t kDronesCurrent = 131;
inline constexpr std::size_t kDroneHardpoints = 133;  // 25 entries of 8 bytes
inline constexpr std::size_t kDroneHardpointSize = 8;
inline constexpr std::size_t kShuttlesCount = 333;
inline constexpr std::size_t kShuttlesMax = 334;
inline constexpr std::size_t kShuttlesLoaded = 335;
inline constexpr std::size_t kScatterpacks = 336;     // three equal bytes
inline constexpr std::size_t kSuicideShuttles = 339;  // three equal bytes
inline constexpr std::size_t kWildWeasels = 342;      // three equal bytes
}  // namespace block

struct SystemPair {
    std::uint8_t total = 0;
    std::uint8_t undamaged = 0;
};

// A drone hardpoint entry of the block that holds racks.
struct DroneHardpoint {
    std::size_t place = 0;  // entry index 0..24 in the block
    std::uint8_t readyDrones = 0;
    std::uint8_t storage = 0;
    std::uint8_t racks = 0;
    std::uint8_t rackSize = 0;
};
inline constexpr std::size_t kMaxDroneHardpoints = 8;

struct Supplies {
    std::uint8_t marinesMax = 0;
    std::uint8_t marinesCount = 0;
    std::uint8_t marinesLoaded = 0;
    std::uint8_t tBombsMax = 0;
    std::uint8_t tBombsCount = 0;
    std::uint8_t tBombsLoaded = 0;
    std::uint8_t sparesMax = 0;
    std::uint8_t sparesCount = 0;
    std::uint8_t sparesLoaded = 0;
};

struct FighterBay {
    std::uint8_t fightersCurrent = 0;
    std::uint8_t fightersMax = 0;  // a bay with 0 (or less) is absent
    std::uint8_t fightersMaxCopy = 0;
    std::uint8_t bayByte = 0;
    DbString fighterType;
    DbString fighterTypeCopy;
};

// The bytes of the systems block that the report and the editors work with.
// Editors change the view and set `changed`; the writer copies it back.
struct SystemsView {
    std::array<SystemPair, kSystemCount> systems{};
    SystemPair weaponTotals{};  // sums in 8-bit arithmetic, for the report only
    std::uint8_t shuttlesCount = 0;
    std::uint8_t shuttlesMax = 0;
    std::uint8_t shuttlesLoaded = 0;
    std::uint8_t droneType = 0;
    std::uint8_t droneSpeed = 0;
    std::uint8_t droneCode = 0;
    std::uint8_t droneRacks = 0;
    std::uint8_t dronesMax = 0;
    std::uint8_t dronesCurrent = 0;
    std::vector<DroneHardpoint> droneHardpoints;  // at most 8
};

// One vessel. Its object id (the ship id) is header.objectId.
// Hull classes of fixed installations: listening post, base station, battle
// station, starbase and planet.
constexpr bool isFixedInstallation(std::int32_t hullClass) {
    return hullClass == 13 || hullClass == 14 || hullClass == 15 || hullClass == 16 ||
           hullClass == 18;
}

struct tShip {
    RecordHeader header;
    std::int32_t extraWord = 0;
    std::array<std::uint8_t, 5> extraBytes{};
    std::int32_t captainId = 0;  // 0: a shipyard vessel
    std::uint8_t extraByte = 0;
    std::int32_t race = 0;
    std::int32_t hullClass = 0;
    std::int32_t bpv = 0;
    std::int32_t epv = 0;
    DbString shipType;
    DbString shipName;
    std::array<std::uint8_t, kSystemsBlockSize> systemsBlock{};
    Supplies supplies;
    std::array<FighterBay, 4> fighterBays;
    Bytes tail;

    bool changed = false;
    SystemsView view;
};

void read(ByteCursor& in, const RecordFrame& frame, tShip& ship);
// Writes the ship; when it was changed, the view is copied into the block
// that is written.
void write(ByteSink& out, const tShip& ship);

// Fills the view from the block.
void loadSystemsView(tShip& ship);
// The block with the view copied back into it.
std::array<std::uint8_t, kSystemsBlockSize> blockWithView(const tShip& ship);
// The drone hardpoint entries that hold the ship's racks, in block order: the
// walk stops once their racks reach `droneRacks`; at most 8 are kept.
std::vector<DroneHardpoint> findDroneHardpoints(
    const std::array<std::uint8_t, kSystemsBlockSize>& block, std::uint8_t droneRacks);

}  // namespace dbmaint
