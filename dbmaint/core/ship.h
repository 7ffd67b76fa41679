#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "byte_cursor.h"
#include "class_tags.h"
#include "fields.h"
#include "name_tables.h"
#include "record_header.h"

namespace dbmaint {

inline constexpr std::string_view kShipTag = sds::tags::kShip;
inline constexpr std::size_t kSystemsBlockSize = 449;

// The 25 systems, in the order the report lists them.
enum class SystemId : int {
    RightWarp,
    LeftWarp,
    CenterWarp,
    Impulse,
    AuxPower,
    Bridge,
    Sensor,
    Scanner,
    DamageControlBoxes,
    Repair,
    ForwardHull,
    AftHull,
    CenterHull,
    Tractors,
    ExcessDamage,
    Transporters,
    ShuttleBoxes,
    Batteries,
    Labs,
    Cargo,
    Armour,
    CloakCost,
    DamageControlGroup,
    Probes,
    Barracks,
};
inline constexpr int kSystemCount = static_cast<int>(SystemId::Barracks) + 1;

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
inline constexpr std::size_t kDroneHardpointCount = 25;
// Bytes of a drone hardpoint entry.
inline constexpr std::size_t kEntryReadyDrones = 0;
inline constexpr std::size_t kEntryStorage = 2;
inline constexpr std::size_t kEntryRacks = 4;
inline constexpr std::size_t kEntryRackSize = 6;
constexpr std::size_t droneEntry(std::size_t place) {
    return kDroneHardpoints + place * kDroneHardpointSize;
}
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
    // How many bytes the strings took when the ship was read; the size words
    // it is written with follow from it (see sizeWords).
    std::int64_t stringBytesAsRead = 0;
};

// The fields from the record's header to the ship's name.
template <typename Fields, Described<tShip> Ship>
void describeFields(Fields& f, Ship& s) {
    f.word("extra_word", s.extraWord);
    f.bytes("extra_bytes", s.extraBytes);
    f.word(labelled("captain_id", "captain"), s.captainId);
    f.derivedFlag("shipyard_vessel", s.captainId == 0);
    f.byte("extra_byte", s.extraByte);
    f.code(labelled("race", "race"), s.race, {"race_name", CodeNames::Race});
    f.code(labelled("hull_class", "hull"), s.hullClass, {"hull_class_name", CodeNames::ShipClass});
    f.derivedFlag("fixed_installation", isFixedInstallation(s.hullClass));
    f.word(labelled("bpv", "bpv"), s.bpv);
    f.word(labelled("epv", "epv"), s.epv);
    f.text(labelled("ship_type", "type"), s.shipType);
    f.text(labelled("ship_name", "name"), s.shipName);
}

template <typename Fields, Described<Supplies> Stores>
void describeFields(Fields& f, Stores& s) {
    f.byte(labelled("marines_max", "marines maximum"), s.marinesMax);
    f.byte(labelled("marines_count", "marines"), s.marinesCount);
    f.byte(labelled("marines_loaded", "marines loaded"), s.marinesLoaded);
    f.byte(labelled("t_bombs_max", "bombs maximum"), s.tBombsMax);
    f.byte(labelled("t_bombs_count", "bombs"), s.tBombsCount);
    f.byte(labelled("t_bombs_loaded", "bombs loaded"), s.tBombsLoaded);
    f.byte(labelled("spares_max", "parts maximum"), s.sparesMax);
    f.byte(labelled("spares_count", "parts"), s.sparesCount);
    f.byte(labelled("spares_loaded", "parts loaded"), s.sparesLoaded);
}

template <typename Fields, Described<FighterBay> Bay>
void describeFields(Fields& f, Bay& bay) {
    f.byte("fighters_current", bay.fightersCurrent);
    f.byte("fighters_max", bay.fightersMax);
    f.byte("fighters_max_copy", bay.fightersMaxCopy);
    f.byte("bay_byte", bay.bayByte);
    f.text("fighter_type", bay.fighterType);
    f.text("fighter_type_copy", bay.fighterTypeCopy);
}

void read(ByteCursor& in, const RecordFrame& frame, tShip& ship);
void write(ByteSink& out, const tShip& ship);

// The size the ship was read with, moved by any change in length of its
// strings since, in both words.
SizeWords sizeWords(const tShip& ship);

// The systems block is the one state of a ship's systems, drones and
// hardpoints: these read and change them in it.
SystemPair systemOf(const tShip& ship, SystemId system);
void setSystem(tShip& ship, SystemId system, SystemPair pair);
std::uint8_t blockByte(const tShip& ship, std::size_t offset);
// Offsets outside the block are ignored.
void setBlockByte(tShip& ship, std::size_t offset, std::uint8_t value);
// The sums over the weapon hardpoints, in 8-bit arithmetic.
SystemPair weaponTotals(const tShip& ship);
// The drone hardpoint entries that hold the ship's racks, in block order: the
// walk stops once their racks reach the block's drone racks; at most 8 are
// kept.
std::vector<DroneHardpoint> droneHardpoints(const tShip& ship);

// The member name the document gives a system ("right_warp").
std::string_view systemMemberName(SystemId system);

// A byte of the systems block that has a name of its own, and the name.
struct NamedBlockByte {
    std::string_view name;
    std::size_t offset;  // in the block; in a hardpoint entry for kHardpointBytes
};
inline constexpr std::array<NamedBlockByte, 6> kDroneBytes{{
    {"type", block::kDroneType},
    {"speed", block::kDroneSpeed},
    {"code", block::kDroneCode},
    {"racks", block::kDroneRacks},
    {"maximum", block::kDronesMax},
    {"current", block::kDronesCurrent},
}};
inline constexpr std::array<NamedBlockByte, 4> kHardpointBytes{{
    {"ready_drones", block::kEntryReadyDrones},
    {"storage", block::kEntryStorage},
    {"racks", block::kEntryRacks},
    {"rack_size", block::kEntryRackSize},
}};
// Of each "three equal bytes", the first.
inline constexpr std::array<NamedBlockByte, 6> kShuttleBytes{{
    {"count", block::kShuttlesCount},
    {"maximum", block::kShuttlesMax},
    {"loaded", block::kShuttlesLoaded},
    {"scatterpacks", block::kScatterpacks},
    {"suicide_shuttles", block::kSuicideShuttles},
    {"wild_weasels", block::kWildWeasels},
}};

// The block bytes a ship's named values carry: the 25 system pairs, the
// drones' and shuttles' bytes above, and those of each drone hardpoint entry
// at `hardpointPlaces` (places past the 25th are ignored). Every other block
// byte is carried as it is.
class BlockBytes {
  public:
    BlockBytes& set(std::size_t offset) {
        words_[offset / 64] |= std::uint64_t{1} << (offset % 64);
        return *this;
    }
    bool test(std::size_t offset) const {
        return offset < kSystemsBlockSize && ((words_[offset / 64] >> (offset % 64)) & 1U) != 0;
    }
    // The first offset from `from` on whose byte is named (`named`) or not;
    // kSystemsBlockSize when there is none.
    std::size_t next(std::size_t from, bool named) const;

  private:
    std::array<std::uint64_t, (kSystemsBlockSize + 63) / 64> words_{};
};
BlockBytes namedBlockBytes(std::span<const std::size_t> hardpointPlaces);
std::vector<std::size_t> placesOf(std::span<const DroneHardpoint> hardpoints);

// The bytes of `table` at `base` in the systems block, each a byte member.
template <typename Fields, typename Block, std::size_t N>
void describeBlockBytes(Fields& f, const std::array<NamedBlockByte, N>& table, Block& block,
                        std::size_t base) {
    for (const NamedBlockByte& byte : table) f.byte(byte.name, block[base + byte.offset]);
}

// A drone hardpoint entry is listed by its place among the drones' entries.
inline constexpr EntryTable kDroneHardpointTable{"place", block::kDroneHardpointCount,
                                                 kMaxDroneHardpoints, "the drone racks"};
inline constexpr FixedCount kFighterBayCount{"bays", "a ship"};

// The systems block and the stores after it as the document gives them:
// the block's named bytes, the drone hardpoint entries at `places` (those the
// document lists) and the block's other bytes, each once.
template <typename Sections, Described<tShip> Ship>
void describeSections(Sections& f, Ship& s, std::vector<std::size_t>& places) {
    auto& blk = s.systemsBlock;
    f.object("systems", [&](auto& systems) {
        for (int system = 0; system < kSystemCount; ++system) {
            const auto id = static_cast<SystemId>(system);
            const std::size_t at = systemBlockOffset(id);
            systems.systemPair(systemMemberName(id), blk[at], blk[at + 1]);
        }
    });
    f.derivedSystemPair("weapon_totals", weaponTotals(s),
                        DerivedFrom{"the weapon hardpoints", "systems_block_rest"});
    f.object("drones", [&](auto& drones) {
        describeBlockBytes(drones, kDroneBytes, blk, 0);
        const std::uint8_t type = blk[block::kDroneType];
        const std::uint8_t speed = blk[block::kDroneSpeed];
        drones.derivedName("label", droneLabel(type, speed),
                           std::array{NamedByte{"type", type}, NamedByte{"speed", speed}});
        drones.entries(
            "hardpoints", kDroneHardpointTable, places,
            [&s] { return placesOf(droneHardpoints(s)); },
            [&](auto& entry, std::size_t place) {
                describeBlockBytes(entry, kHardpointBytes, blk, block::droneEntry(place));
            });
    });
    f.object("shuttles",
             [&](auto& shuttles) { describeBlockBytes(shuttles, kShuttleBytes, blk, 0); });
    f.record("supplies", s.supplies);
    f.fixedRecords("fighter_bays", s.fighterBays, kFighterBayCount);
    f.unnamedRuns("systems_block_rest", blk, namedBlockBytes(places));
}

// A run of block offsets: [offset, offset + length).
struct BlockRun {
    std::size_t offset = 0;
    std::size_t length = 0;
};
// The maximal runs of offsets `named` leaves out, in offset order.
std::vector<BlockRun> unnamedRuns(const BlockBytes& named);
// Calls `visit(run)` for each of those runs, in offset order.
template <typename Visit>
void forEachUnnamedRun(const BlockBytes& named, Visit visit) {
    for (std::size_t at = named.next(0, false); at < kSystemsBlockSize;) {
        const std::size_t end = named.next(at, true);
        visit(BlockRun{at, end - at});
        at = named.next(end, false);
    }
}

}  // namespace dbmaint
