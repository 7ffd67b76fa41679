// What clean mode keeps and removes, object by object.
#include "core/cleaning.h"

#include <gtest/gtest.h>

#include <sstream>

#include "sds_fixture.h"

namespace dbmaint {
namespace {

fixture::Character captain(std::int32_t id, bool human,
                           std::vector<std::int32_t> shipClasses = {}) {
    fixture::Character c;
    c.head.objectId = id;
    c.unknown2 = 5;
    if (human) c.human = fixture::HumanBlock{};
    for (std::int32_t hull : shipClasses) {
        fixture::ShipSummary s;
        s.hullClass = hull;
        c.ships.push_back(s);
    }
    return c;
}

fixture::Ship ship(std::int32_t id, std::int32_t captainId, std::int32_t hullClass = 7) {
    fixture::Ship s;
    s.head.objectId = id;
    s.captainId = captainId;
    s.hullClass = hullClass;
    return s;
}

struct Cleaned {
    SaveDatabase db;
    std::string console;
};

Cleaned clean(const fixture::Database& fixtureDb) {
    const fixture::Bytes bytes = fixtureDb.build();
    Cleaned c;
    SessionState session;
    std::ostringstream reading;
    EXPECT_EQ(readSaveDatabase(bytes, session, reading, c.db).outcome, ReadOutcome::Complete);
    std::ostringstream console;
    cleanDatabase(c.db, console);
    c.console = console.str();
    return c;
}

std::vector<std::int32_t> keptIds(const SaveDatabase& db) {
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < db.objects.size(); ++i) {
        if (!db.objects[i].removed) ids.push_back(objectId(db.objects[i]));
    }
    return ids;
}

TEST(Cleaning, KeepsAndRemovesEachKindByItsRule) {
    fixture::Database db;  // 2 x 2 hexes
    fixture::PreparedMissions missions;
    missions.head.objectId = 5;
    fixture::News news;
    news.head.objectId = 6;
    fixture::Auction auction;  // offers a ship that is removed: it stays all the same
    auction.head.objectId = 400;
    auction.shipId = 303;

    db.add(missions).add(news);
    db.add(captain(10, true));            // human: stays
    db.add(captain(11, false, {7, 16}));  // AI holding a starbase: stays
    db.add(captain(12, false, {7, 9}));   // AI without installation: removed
    db.add(ship(300, 10));                // human's ship: stays
    db.add(ship(301, 11, 16));            // AI's starbase: stays
    db.add(ship(302, 11));                // AI's cruiser: removed though the AI stays
    db.add(ship(303, 12));                // removed AI's ship: removed
    db.add(ship(304, 0, 2));              // shipyard vessel: stays
    db.add(ship(305, 999));               // captain nowhere: removed
    db.add(ship(306, 5));                 // "captain" is prepared missions: removed
    db.add(ship(307, 300));               // "captain" is a ship: removed
    db.add(ship(308, 12, 18));            // planet of a removed AI: stays
    db.add(auction);

    const Cleaned c = clean(db);
    EXPECT_EQ(keptIds(c.db), (std::vector<std::int32_t>{5, 10, 11, 300, 301, 304, 308, 400}));
    EXPECT_EQ(removedCount(c.db), 7);
    EXPECT_EQ(c.db.header.objectCount, 8 + 4 + 3);
    EXPECT_EQ(c.console, "After cleaning thinks there are 15 objects\n   and numobjects is 8\n");
}

TEST(Cleaning, FixedInstallationClasses) {
    for (std::int32_t hull = -1; hull <= 20; ++hull) {
        const bool fixed = hull == 13 || hull == 14 || hull == 15 || hull == 16 || hull == 18;
        EXPECT_EQ(isFixedInstallation(hull), fixed) << hull;
    }
}

TEST(Cleaning, ANewsOnlyDatabaseKeepsNothing) {
    fixture::Database db;
    fixture::News a, b;
    a.head.objectId = 1;
    b.head.objectId = 2;
    db.add(a).add(b);
    const Cleaned c = clean(db);
    EXPECT_TRUE(keptIds(c.db).empty());
    EXPECT_EQ(c.db.header.objectCount, 4 + 3);
}

TEST(Cleaning, ACaptainOutOfIdOrderCanBeMissedByTheLookup) {
    // The lookup is a binary search: with the human captain out of id order
    // its ships cannot find it and are removed.
    fixture::Database db;
    db.add(ship(1, 50)).add(captain(50, true)).add(ship(3, 50));
    EXPECT_EQ(keptIds(clean(db).db), std::vector<std::int32_t>{50});
}

}  // namespace
}  // namespace dbmaint
