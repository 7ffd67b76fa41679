#include "id_set.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "removal.h"

namespace dbclean {
namespace {

IdSet setOf(const std::vector<std::int32_t>& ids) {
    return IdSet(sds::LargeVector<std::int32_t>(ids.begin(), ids.end()));
}

struct IdSetCase {
    const char* name;
    std::vector<std::int32_t> members;
    std::vector<std::int32_t> absent;
};

class IdSetTest : public ::testing::TestWithParam<IdSetCase> {};

TEST_P(IdSetTest, HoldsExactlyItsMembers) {
    const IdSet set = setOf(GetParam().members);
    for (const std::int32_t id : GetParam().members) EXPECT_TRUE(set.contains(id)) << id;
    for (const std::int32_t id : GetParam().absent) EXPECT_FALSE(set.contains(id)) << id;
}

// Narrow ranges are kept as a bitmap, wide ones hashed; both sides of every range boundary and
// the extreme values are probed.
INSTANTIATE_TEST_SUITE_P(
    Members, IdSetTest,
    ::testing::Values(
        IdSetCase{"Empty", {}, {0, -1, 1, INT32_MIN, INT32_MAX}},
        IdSetCase{"NarrowRange", {7, 9, 7, 12}, {6, 8, 10, 11, 13, 0, INT32_MIN, INT32_MAX}},
        IdSetCase{"NarrowNegative", {-1, -64, -65, 0}, {-2, -63, -66, 1, INT32_MIN}},
        IdSetCase{"WordBoundaries", {0, 63, 64, 127, 128}, {1, 62, 65, 126, 129, -1}},
        IdSetCase{"WholeRange", {INT32_MIN, INT32_MAX, 0, -1}, {INT32_MIN + 1, INT32_MAX - 1, 1}},
        IdSetCase{"WideRangeWithRepeats",
                  {1 << 30, 5, 1 << 30, -(1 << 29), 5},
                  {(1 << 30) - 1, (1 << 30) + 1, 4, 6, -(1 << 29) + 1, INT32_MIN}}),
    [](const auto& info) { return std::string(info.param.name); });

// Members spread over the whole 32-bit range, with repeats: every query answers as an ordered
// set would.
TEST(IdSet, WideSetAgreesWithAnOrderedSet) {
    std::mt19937 random(2004);
    std::vector<std::int32_t> members(5000);
    for (std::int32_t& id : members) id = static_cast<std::int32_t>(random());
    for (int i = 0; i < 500; ++i) members.push_back(members[random() % members.size()]);
    members.push_back(INT32_MIN);
    const IdSet set = setOf(members);
    const std::set<std::int32_t> expected(members.begin(), members.end());
    for (const std::int32_t id : members) EXPECT_TRUE(set.contains(id)) << id;
    for (int i = 0; i < 20000; ++i) {
        const auto id = static_cast<std::int32_t>(random());
        EXPECT_EQ(set.contains(id), expected.count(id) == 1) << id;
    }
}

// Identifiers that all fell into the same slot of the flat table the set used to be (a
// multiplicative hash of the identifier, first slot taken from bits 32 and up of the product),
// for any table of up to 8192 slots.
std::vector<std::int32_t> collidingIds(std::size_t count) {
    std::vector<std::int32_t> ids;
    for (std::uint32_t candidate = 1; ids.size() < count; ++candidate) {
        const std::uint64_t hash = candidate * 0x9E3779B97F4A7C15ull;
        if (((hash >> 32) & 0x1FFF) == 0) ids.push_back(static_cast<std::int32_t>(candidate));
    }
    return ids;
}

TEST(IdSet, IdentifiersThatCollidedInTheOldTable) {
    const auto ids = collidingIds(2000);
    std::vector<std::int32_t> members;
    std::vector<std::int32_t> others;
    for (std::size_t i = 0; i < ids.size(); ++i) (i % 3 == 0 ? others : members).push_back(ids[i]);
    const IdSet set = setOf(members);
    for (const std::int32_t id : members) EXPECT_TRUE(set.contains(id)) << id;
    for (const std::int32_t id : others) EXPECT_FALSE(set.contains(id)) << id;
}

// Ships, owners and offered ships whose identifiers all collided: every decision comes out as
// the rules say.
TEST(IdSet, RemovalDecisionsWithCollidingIdentifiers) {
    const auto ids = collidingIds(1200);
    const std::size_t shipCount = 600;
    ShipTable ships(shipCount);
    CharacterTable characters;
    AuctionTable auctions;
    std::set<std::int32_t> owners;
    std::set<std::int32_t> offered;
    for (std::size_t i = 0; i < shipCount; ++i) {
        ships[i].id = ids[i];
        ships[i].owner = ids[shipCount + i / 2];  // two ships per owner
        if (i % 4 == 0) {
            CharacterRow& character = characters.emplace_back();
            character.ai = (i % 8 == 0);
            if (!character.ai) {
                character.id = ships[i].owner;
                owners.insert(ships[i].owner);
            }
        }
        if (i % 5 == 0) {
            // Every other auction offers a ship that does not exist.
            const std::int32_t ship = (i % 10 == 0) ? ids[i] : ids[shipCount + 300 + i / 5];
            auctions.emplace_back().shipId = ship;
            offered.insert(ship);
        }
    }
    validateAuctions(auctions, ships);
    flagShipsForRemoval(ships, characters, auctions);

    const std::set<std::int32_t> shipIds(ids.begin(), ids.begin() + shipCount);
    for (const AuctionRow& auction : auctions)
        EXPECT_EQ(auction.invalid, shipIds.count(auction.shipId) == 0) << auction.shipId;
    for (const ShipRow& ship : ships) {
        const bool stays = owners.count(ship.owner) != 0 || offered.count(ship.id) != 0;
        EXPECT_EQ(ship.remove, !stays) << ship.id;
    }
}

}  // namespace
}  // namespace dbclean
