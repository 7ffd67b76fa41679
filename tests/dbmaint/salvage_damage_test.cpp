// Salvage judged against the original: a campaign of several hundred
// objects is damaged the way disks and crashes damage files (blocks of zeros
// or of random bytes, blocks gone or written twice, bits flipped in size
// words), salvaged, and every object written is compared with the objects
// of the undamaged file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "../../dbmaint/core/salvage.h"
#include "../../dbmaint/core/save_database.h"
#include "example_databases.h"
#include "sds_fixture.h"

namespace {

using dbmaint::Salvage;
using fixture::Bytes;

// A varied campaign: captains human and AI with ships, shipyard ships with
// their auctions, news, prepared missions; names of every length and ship
// blocks of random bytes, as real saves hold.
fixture::Database variedCampaign(std::mt19937& random) {
    fixture::Database db;
    db.map.columns = 7;
    db.map.rows = 5;
    db.hexes = fixture::gridOfHexes(7, 5);
    const auto name = [&](const std::string& stem) {
        return stem + std::string(random() % 24, static_cast<char>('a' + random() % 26));
    };
    const auto ship = [&](std::int32_t id, std::int32_t captain) {
        fixture::Ship s;
        s.head.objectId = id;
        s.captainId = captain;
        s.race = static_cast<std::int32_t>(random() % 8);
        s.hullClass = static_cast<std::int32_t>(random() % 12);
        s.name = name("Ship ");
        for (std::uint8_t& b : s.block) b = static_cast<std::uint8_t>(random());
        return s;
    };
    std::int32_t id = 1000;
    for (int group = 0; group < 60; ++group, id += 10) {
        const fixture::Ship first = ship(id + 1, id);
        const fixture::Ship second = ship(id + 2, id);
        fixture::Character human;
        human.head.objectId = id;
        human.name = name("Human ");
        human.race = static_cast<std::int32_t>(random() % 8);
        human.hexColumn = static_cast<std::int32_t>(random() % 7);
        human.hexRow = static_cast<std::int32_t>(random() % 5);
        human.human = fixture::HumanBlock{};
        human.human->email = name("player") + "@example.org";
        human.ships = {fixture::summaryOf(first), fixture::summaryOf(second)};
        db.add(human).add(first).add(second);

        const fixture::Ship aiShip = ship(id + 4, id + 3);
        fixture::Character ai;
        ai.head.objectId = id + 3;
        ai.layout = group % 2 == 0 ? fixture::Layout::Build37 : fixture::Layout::Build36;
        ai.name = name("Raider ");
        ai.ships = {fixture::summaryOf(aiShip)};
        db.add(ai).add(aiShip);

        const fixture::Ship forSale = ship(id + 5, 0);
        fixture::Auction auction;
        auction.head.objectId = id + 6;
        auction.shipId = forSale.head.objectId;
        auction.bidder = id;
        auction.shipText = name("F-");
        db.add(forSale).add(auction);
        fixture::News news;
        news.head.objectId = id + 7;
        news.story = name("Story ");
        db.add(news);
        if (group % 7 == 0) {
            fixture::PreparedMissions missions;
            missions.head.objectId = id + 8;
            missions.body.assign(random() % 40 + 4, static_cast<std::uint8_t>(random()));
            db.add(missions);
        }
    }
    db.lastObjectId = id;
    return db;
}

// One object of the undamaged file.
struct Original {
    std::size_t start = 0;
    std::size_t end = 0;
    std::int32_t id = 0;
};

// How the damage moved the bytes: which objects of the original it touched,
// and where the others now lie.
struct Damage {
    std::string what;
    Bytes bytes;
    std::vector<bool> damaged;  // per object of the original
};

std::size_t blockOf(std::mt19937& random) {
    return 512 * (random() % 8 + 1);
}

// A place inside [from, to) for a block of `length`: on a 512-byte block of
// disk as a disk loses them, or anywhere, as a program that crashed in the
// middle of a write leaves them.
std::size_t placeFor(std::mt19937& random, std::size_t from, std::size_t to, std::size_t length,
                     bool aligned) {
    if (!aligned) return from + random() % (to - length - from);
    const std::size_t first = (from + 511) / 512;
    const std::size_t last = (to - length) / 512;
    return 512 * (first + random() % (last - first + 1));
}

bool overlaps(const Original& object, std::size_t from, std::size_t to) {
    return object.start < to && from < object.end;
}

enum class Model { Zeros, Random, Missing, Doubled, SizeBitFlip };

Damage damage(Model model, const Bytes& intact, const std::vector<Original>& objects,
              std::size_t from, bool aligned, std::mt19937& random) {
    Damage d{"", intact, std::vector<bool>(objects.size(), false)};
    const std::size_t length = aligned ? blockOf(random) : 512 + random() % (4096 - 512);
    const std::size_t at = placeFor(random, from, intact.size(), length, aligned);
    const auto mark = [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (overlaps(objects[i], begin, end)) d.damaged[i] = true;
        }
    };
    const std::string where = std::to_string(length) + " bytes at " + std::to_string(at);
    switch (model) {
        case Model::Zeros:
            std::fill_n(d.bytes.begin() + static_cast<std::ptrdiff_t>(at), length, 0);
            d.what = "zeroed " + where;
            mark(at, at + length);
            break;
        case Model::Random:
            for (std::size_t i = 0; i < length; ++i) {
                d.bytes[at + i] = static_cast<std::uint8_t>(random());
            }
            d.what = "random " + where;
            mark(at, at + length);
            break;
        case Model::Missing:
            d.bytes.erase(d.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          d.bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
            d.what = "missing " + where;
            // An object that ends where the block begins, or begins where
            // it ends, is untouched.
            mark(at, at + length);
            break;
        case Model::Doubled: {
            const auto begin = intact.begin() + static_cast<std::ptrdiff_t>(at);
            d.bytes.insert(d.bytes.begin() + static_cast<std::ptrdiff_t>(at + length), begin,
                           begin + static_cast<std::ptrdiff_t>(length));
            d.what = "doubled " + where;
            // Only an object that runs across the block's end is split.
            mark(at + length - 1, at + length + 1);
            for (std::size_t i = 0; i < objects.size(); ++i) {
                if (objects[i].end == at + length) d.damaged[i] = false;
            }
            break;
        }
        case Model::SizeBitFlip: {
            const std::size_t object = random() % objects.size();
            const std::size_t word = objects[object].start + 4 * (random() % 3);
            const std::uint32_t bit = 1U << (random() % 32);
            for (std::size_t i = 0; i < 4; ++i) {
                if (word == objects[object].start + 8) break;  // both words: flip the same bit
                d.bytes[word + i] ^= static_cast<std::uint8_t>(bit >> (8 * i));
            }
            if (word == objects[object].start + 8) {
                for (std::size_t w = 0; w < 2; ++w) {
                    for (std::size_t i = 0; i < 4; ++i) {
                        d.bytes[objects[object].start + 4 * w + i] ^=
                            static_cast<std::uint8_t>(bit >> (8 * i));
                    }
                }
            }
            d.what = "bit " + std::to_string(std::countr_zero(bit)) + " flipped in the size " +
                     std::string(word == objects[object].start + 8 ? "words" : "word") +
                     " of the object at " + std::to_string(objects[object].start);
            d.damaged[object] = true;
            break;
        }
    }
    return d;
}

// The bytes the salvaged database writes for each object it keeps.
std::vector<Bytes> writtenObjects(const Salvage& salvage) {
    std::vector<Bytes> written;
    for (const dbmaint::ObjectSlot& slot : salvage.db.objects) {
        Bytes bytes;
        dbmaint::ByteSink out(bytes);
        dbmaint::writeObject(out, slot);
        written.push_back(std::move(bytes));
    }
    return written;
}

std::int32_t objectIdOf(const Bytes& object) {
    // size words, the class tag's length word and the tag, the header word
    // and bytes, then the id.
    const std::size_t tagLength = object[8] | object[9] << 8;
    const std::size_t at = 12 + tagLength + 4 + 6;
    std::int32_t id = 0;
    for (std::size_t i = 0; i < 4; ++i) id |= static_cast<std::int32_t>(object[at + i]) << (8 * i);
    return id;
}

struct Tally {
    std::size_t cases = 0;
    std::size_t outside = 0;   // objects of the original wholly outside the damage
    std::size_t kept = 0;      // of those, written as they were
    std::size_t suspects = 0;  // objects named as suspect
    std::size_t damagedWritten = 0;
};

class SalvageOfDamage : public ::testing::Test {
  protected:
    void SetUp() override {
        std::mt19937 random(41);
        const fixture::Database db = variedCampaign(random);
        intact_ = db.build();
        std::size_t objectBytes = 0;
        for (const Bytes& object : db.objects) objectBytes += object.size();
        std::size_t at = intact_.size() - objectBytes;
        objectsStart_ = at;
        for (const Bytes& object : db.objects) {
            originals_.push_back({at, at + object.size(), objectIdOf(object)});
            byId_[objectIdOf(object)] = object;
            at += object.size();
        }
    }

    // Salvages the damaged bytes and checks every promise against the original.
    void judge(const Damage& d, const std::optional<Bytes>& older, Tally& tally) {
        SCOPED_TRACE(d.what);
        std::optional<std::span<const std::uint8_t>> olderBytes;
        if (older) olderBytes = std::span<const std::uint8_t>(*older);
        const Salvage salvage = dbmaint::salvageDatabase(d.bytes, olderBytes);
        ++tally.cases;
        ASSERT_TRUE(salvage.salvaged());
        const std::vector<Bytes> written = writtenObjects(salvage);
        std::map<std::int32_t, std::size_t> keptById;
        for (const Bytes& object : written) {
            const std::int32_t id = objectIdOf(object);
            const auto original = byId_.find(id);
            if (original != byId_.end() && original->second == object) {
                EXPECT_EQ(++keptById[id], 1U) << "object " << id << " is written twice";
                continue;
            }
            ++tally.damagedWritten;
            const bool named = std::any_of(
                salvage.suspects.begin(), salvage.suspects.end(),
                [&](const dbmaint::SuspectObject& s) { return s.object.objectId == id; });
            EXPECT_TRUE(named) << "object " << id << " is written damaged as though whole";
        }
        tally.suspects += salvage.suspects.size();
        for (std::size_t i = 0; i < originals_.size(); ++i) {
            if (d.damaged[i]) continue;
            ++tally.outside;
            if (keptById.count(originals_[i].id) != 0) {
                ++tally.kept;
            } else if (older) {
                ADD_FAILURE() << "whole object " << originals_[i].id << " at "
                              << originals_[i].start << " was lost";
            }
        }
        expectEveryByteAccountedFor(salvage, d.bytes.size());
        expectSuspectsLeftOutAsAsked(d.bytes, olderBytes, salvage);
    }

    // Each suspect is named once, and leaving them out leaves out exactly
    // those objects.
    static void expectSuspectsLeftOutAsAsked(const Bytes& damaged,
                                             std::optional<std::span<const std::uint8_t>> older,
                                             const Salvage& salvage) {
        for (std::size_t i = 1; i < salvage.suspects.size(); ++i) {
            EXPECT_LT(salvage.suspects[i - 1].object.offset, salvage.suspects[i].object.offset);
        }
        const Salvage strict = dbmaint::salvageDatabase(damaged, older, {.leaveSuspectsOut = true});
        EXPECT_EQ(strict.db.objects.size() + salvage.suspects.size(), salvage.db.objects.size());
        expectEveryByteAccountedFor(strict, damaged.size());
    }

    // Every byte of the damaged file is in an object written or in a range
    // listed as left out.
    static void expectEveryByteAccountedFor(const Salvage& salvage, std::size_t fileSize) {
        std::vector<std::pair<std::size_t, std::size_t>> covered;
        for (const dbmaint::LostRange& range : salvage.lost) {
            covered.emplace_back(range.offset, range.offset + range.length);
        }
        for (std::size_t i = 0; i < salvage.db.objects.size(); ++i) {
            covered.emplace_back(salvage.placeOf(i).start, salvage.placeOf(i).end);
        }
        if (!salvage.fixedPartFromOlder) covered.emplace_back(0, salvage.objectsStart);
        std::sort(covered.begin(), covered.end());
        std::size_t reached = 0;
        for (const auto& [from, to] : covered) {
            EXPECT_LE(from, reached)
                << "bytes " << reached << " to " << from << " are neither written nor listed";
            reached = std::max(reached, to);
        }
        EXPECT_EQ(reached, fileSize);
    }

    Bytes intact_;
    std::size_t objectsStart_ = 0;
    std::vector<Original> originals_;
    std::map<std::int32_t, Bytes> byId_;
};

void report(const char* what, const Tally& tally) {
    std::cout << what << ": " << tally.cases << " cases, " << tally.kept << " of " << tally.outside
              << " objects outside the damage kept, " << tally.suspects
              << " objects named as suspect, " << tally.damagedWritten
              << " damaged objects written\n";
}

TEST_F(SalvageOfDamage, NoDamagedObjectPassesAsWholeAndWholeObjectsAreKept) {
    std::mt19937 random(7);
    Tally tally;
    for (const Model model :
         {Model::Zeros, Model::Random, Model::Missing, Model::Doubled, Model::SizeBitFlip}) {
        for (int i = 0; i < 40; ++i) {
            judge(damage(model, intact_, originals_, objectsStart_, i % 2 == 0, random),
                  std::nullopt, tally);
        }
    }
    report("object array damaged", tally);
    EXPECT_GE(tally.kept * 100, tally.outside * 98);
}

// With the older save named, damage to the fixed records loses no whole
// object of the array.
TEST_F(SalvageOfDamage, WithAnOlderSaveNoWholeObjectIsLost) {
    std::mt19937 random(11);
    Tally tally;
    std::vector<Original> none;
    for (int i = 0; i < 60; ++i) {
        Damage d{"", intact_, std::vector<bool>(originals_.size(), false)};
        const std::size_t at = 12 + random() % (objectsStart_ - 12);
        const std::size_t length = std::min<std::size_t>(random() % 64 + 1, objectsStart_ - at);
        const bool zeros = i % 2 == 0;
        for (std::size_t b = 0; b < length; ++b) {
            d.bytes[at + b] = zeros ? 0 : static_cast<std::uint8_t>(random());
        }
        d.what = (zeros ? "zeroed " : "random ") + std::to_string(length) + " bytes at " +
                 std::to_string(at) + " in the fixed records";
        judge(d, intact_, tally);
    }
    report("fixed records damaged, with an older save", tally);
}

}  // namespace

namespace {

// Every value of every byte of the size words of the map and of each hex
// record, in the shipped example, salvaged with the undamaged file as the
// older save: every object comes back, byte for byte.
TEST(SalvageOfFixedRecordSizes, EveryValueOfEverySizeByteLosesNoObjectWithAnOlderSave) {
    const fixture::Database example = fixture::multiplayerExample();
    const Bytes intact = example.build();
    dbmaint::SaveDatabase db;
    dbmaint::SessionState session;
    dbmaint::ReadNotes notes;
    std::ostream quiet(nullptr);
    dbmaint::readSaveDatabase(intact, session, quiet, db, &notes);
    const auto& offsets = notes.fixedRecordOffsets;
    ASSERT_GT(offsets.size(), dbmaint::ReadNotes::kFirstHexPlace);
    std::size_t cases = 0;
    for (std::size_t place = dbmaint::ReadNotes::kMapPlace; place < offsets.size() - 1; ++place) {
        for (std::size_t byte = 0; byte < 8; ++byte) {
            for (int value = 0; value < 256; ++value) {
                Bytes damaged = intact;
                if (damaged[offsets[place] + byte] == value) continue;
                damaged[offsets[place] + byte] = static_cast<std::uint8_t>(value);
                const Salvage salvage = dbmaint::salvageDatabase(damaged, intact);
                ++cases;
                ASSERT_TRUE(salvage.salvaged());
                const std::vector<Bytes> written = writtenObjects(salvage);
                std::vector<Bytes> expected = example.objects;
                EXPECT_EQ(written, expected)
                    << "byte " << offsets[place] + byte << " set to " << value;
            }
        }
    }
    std::cout << cases << " damaged size bytes of the map and hex records\n";
}

}  // namespace
