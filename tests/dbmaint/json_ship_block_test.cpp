// A ship's JSON carries each of the 449 bytes of its systems block exactly
// once: the named members at their own offsets and the rest as runs. The block
// is put together again from the document alone and compared with the ship's.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "core/object_reader.h"
#include "core/save_database.h"
#include "export/json_writer.h"
#include "export/ship_json.h"
#include "ship_edit_fixtures.h"

namespace {

namespace at = ship_edit_test::at;
using dbmaint::kSystemsBlockSize;
using dbmaint::tShip;
using ship_edit_test::readShip;

// The block offset of each member the document names, by member name.
const std::map<std::string, std::size_t> kSystemOffsets{
    {"right_warp", at::rightWarp},
    {"left_warp", at::leftWarp},
    {"center_warp", at::centerWarp},
    {"impulse", at::impulse},
    {"aux_power", at::auxPower},
    {"bridge", at::bridge},
    {"sensor", at::sensor},
    {"scanner", at::scanner},
    {"damage_control_boxes", at::damageControlBoxes},
    {"repair", at::repair},
    {"forward_hull", at::forwardHull},
    {"aft_hull", at::aftHull},
    {"center_hull", at::centerHull},
    {"tractors", at::tractors},
    {"excess_damage", at::excessDamage},
    {"transporters", at::transporters},
    {"shuttle_boxes", at::shuttleBoxes},
    {"batteries", at::batteries},
    {"labs", at::labs},
    {"cargo", at::cargo},
    {"armour", at::armour},
    {"cloak_cost", at::cloakCost},
    {"damage_control_group", at::damageControlGroup},
    {"probes", at::probes},
    {"barracks", at::barracks},
};
const std::map<std::string, std::size_t> kDroneOffsets{
    {"type", at::droneType},   {"speed", at::droneSpeed},  {"code", at::droneCode},
    {"racks", at::droneRacks}, {"maximum", at::dronesMax}, {"current", at::dronesCurrent},
};
const std::map<std::string, std::size_t> kShuttleOffsets{
    {"count", at::shuttlesCount},
    {"maximum", at::shuttlesMax},
    {"loaded", at::shuttlesLoaded},
    {"scatterpacks", at::scatterpacks},
    {"suicide_shuttles", at::suicideShuttles},
    {"wild_weasels", at::wildWeasels},
};
// Offsets of the named bytes inside a drone hardpoint entry.
const std::map<std::string, std::size_t> kEntryOffsets{
    {"ready_drones", 0}, {"storage", 2}, {"racks", 4}, {"rack_size", 6}};

// The block as the document gives it, and how often each byte was given.
struct RebuiltBlock {
    std::array<std::uint8_t, kSystemsBlockSize> bytes{};
    std::array<int, kSystemsBlockSize> times{};

    void put(std::size_t offset, unsigned long value) {
        ASSERT_LT(offset, kSystemsBlockSize);
        ASSERT_LE(value, 255U);
        bytes[offset] = static_cast<std::uint8_t>(value);
        ++times[offset];
    }
};

std::string shipJson(const tShip& ship) {
    dbmaint::TextBuilder text;
    dbmaint::JsonWriter json(text);
    dbmaint::writeShipJson(ship, json);
    return text.str();
}

// The text of the object that member `name` opens, up to its closing brace
// (the members read here hold no nested objects before `until`).
std::string member(const std::string& json, const std::string& name, const std::string& until) {
    const std::size_t begin = json.find("\"" + name + "\":");
    if (begin == std::string::npos) return {};
    return json.substr(begin, json.find(until, begin) - begin);
}

template <typename Each>
void forEachMatch(const std::string& text, const std::regex& pattern, Each each) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        each(*it);
    }
}

unsigned long numberOf(const std::ssub_match& match) {
    return std::stoul(match.str());
}

// Named bytes given as "name":number members of `text`, at the table's offsets.
void putNamedBytes(const std::string& text, const std::map<std::string, std::size_t>& offsets,
                   RebuiltBlock& block) {
    forEachMatch(text, std::regex(R"re("(\w+)":(\d+))re"), [&](const std::smatch& m) {
        const auto found = offsets.find(m[1].str());
        ASSERT_NE(found, offsets.end()) << "unexpected member " << m[1];
        block.put(found->second, numberOf(m[2]));
    });
}

RebuiltBlock rebuildBlock(const std::string& json) {
    RebuiltBlock block;
    forEachMatch(member(json, "systems", "}"), std::regex(R"re("(\w+)":\[(\d+),(\d+)\])re"),
                 [&](const std::smatch& m) {
                     const std::size_t at = kSystemOffsets.at(m[1].str());
                     block.put(at, numberOf(m[2]));
                     block.put(at + 1, numberOf(m[3]));
                 });
    putNamedBytes(member(json, "drones", "\"hardpoints\""), kDroneOffsets, block);
    forEachMatch(member(json, "hardpoints", "]"), std::regex(R"re(\{"place":(\d+),([^}]*)\})re"),
                 [&](const std::smatch& m) {
                     std::map<std::string, std::size_t> entry;
                     for (const auto& [name, offset] : kEntryOffsets)
                         entry[name] = at::droneEntry(numberOf(m[1])) + offset;
                     putNamedBytes(m[2].str(), entry, block);
                 });
    putNamedBytes(member(json, "shuttles", "}"), kShuttleOffsets, block);
    forEachMatch(member(json, "systems_block_rest", "]"),
                 std::regex(R"re(\{"offset":(\d+),"bytes":"((?:[0-9a-f]{2})+)"\})re"),
                 [&](const std::smatch& m) {
                     const std::string hex = m[2].str();
                     for (std::size_t i = 0; i < hex.size(); i += 2)
                         block.put(numberOf(m[1]) + i / 2,
                                   std::stoul(hex.substr(i, 2), nullptr, 16));
                 });
    return block;
}

void expectEveryByteOnce(const tShip& ship) {
    const std::string json = shipJson(ship);
    const RebuiltBlock block = rebuildBlock(json);
    for (std::size_t offset = 0; offset < kSystemsBlockSize; ++offset)
        EXPECT_EQ(block.times[offset], 1) << "block byte " << offset << " in " << json;
    EXPECT_EQ(block.bytes, ship.systemsBlock) << json;
}

// A block whose bytes all differ from their neighbours, so that a byte taken
// from the wrong offset shows.
fixture::Ship patternedShip() {
    fixture::Ship s;
    for (std::size_t i = 0; i < s.block.size(); ++i)
        s.block[i] = static_cast<std::uint8_t>(i * 7 + 3);
    for (std::size_t entry = 0; entry < 25; ++entry) s.block[at::droneEntry(entry) + 4] = 0;
    // The "three equal bytes" differ.
    for (const std::size_t first : {at::scatterpacks, at::suicideShuttles, at::wildWeasels}) {
        s.block[first] = 1;
        s.block[first + 1] = 2;
        s.block[first + 2] = 3;
    }
    return s;
}

struct BlockCase {
    std::string name;
    std::uint8_t droneRacks;
    std::vector<std::pair<std::size_t, std::uint8_t>> racks;  // entry, racks
};

class ShipBlockInJson : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ShipBlockInJson, CarriesEveryByteOnce) {
    fixture::Ship s = patternedShip();
    s.block[at::droneRacks] = GetParam().droneRacks;
    for (const auto& [entry, racks] : GetParam().racks) s.block[at::droneEntry(entry) + 4] = racks;
    expectEveryByteOnce(readShip(s));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ShipBlockInJson,
    ::testing::Values(
        BlockCase{"NoHardpoints", 0, {}},
        // The first and the last entry the walk visits.
        BlockCase{"HardpointsAtBothEnds", 5, {{0, 2}, {9, 1}, {23, 2}}},
        // Racks beyond the drone racks: the walk stops before the last entry.
        BlockCase{"WalkStopsEarly", 2, {{3, 2}, {4, 1}}},
        // Only eight hardpoints are listed; the ninth and tenth stay unnamed.
        BlockCase{"MoreThanEightHardpoints",
                  10,
                  {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}}},
        // The 25th entry is never visited, so it is never named.
        BlockCase{"RacksOnlyInTheLastEntry", 1, {{24, 1}}}),
    [](const auto& info) { return info.param.name; });

// Every ship of the shipped examples.
TEST(ShipBlockInJson, OfEveryExampleShipCarriesEveryByteOnce) {
    int ships = 0;
    for (const char* example : {"multiplayer", "single_player"}) {
        const fixture::Bytes bytes =
            fixture::readFile(std::string(DBMAINT_EXAMPLES_DIR) + "/" + example + ".sds");
        dbmaint::SaveDatabase db;
        dbmaint::SessionState session;
        std::ostream quiet(nullptr);
        dbmaint::readSaveDatabase(bytes, session, quiet, db, nullptr);
        for (const dbmaint::ObjectSlot& slot : db.objects) {
            const auto ship = dbmaint::load<tShip>(slot, db.session);
            if (!ship) continue;
            SCOPED_TRACE(std::string(example) + " ship " + std::to_string(ship->header.objectId));
            expectEveryByteOnce(*ship);
            ++ships;
        }
    }
    EXPECT_GT(ships, 0);
}

}  // namespace
